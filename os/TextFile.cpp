#include "os/TextFile.hpp"

#include <cstring>
#include <ios>

#include "os/OutsideText.hpp"

namespace {
constexpr size_t kBlockSize = size_t{64} << 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

TextLineReader::TextLineReader(std::istream& in, size_t maxLine)
    : m_in(in), m_maxLine(maxLine), m_block(kBlockSize) {}

bool TextLineReader::Fill() {
    m_pos = 0;
    m_end = 0;
    std::streambuf* buffer = m_in.rdbuf();
    if (!buffer || m_failed) return false;
    std::streamsize n = 0;
    try {
        n = buffer->sgetn(m_block.data(), static_cast<std::streamsize>(m_block.size()));
    } catch (const std::ios_base::failure&) {
        // A file stream reports a failed read of the system (EIO) by throwing.
        m_failed = true;
        return false;
    }
    if (n <= 0) return false;
    m_end = static_cast<size_t>(n);
    if (m_atStart && std::string_view(m_block.data(), m_end).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_pos = kByteOrderMark.size();
    m_atStart = false;
    return true;
}

namespace {

// Removes the CR of a CR LF line end; a line ends at a NUL, as a text from outside does.
std::string_view LineText(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return TextBeforeNul(line);
}

}  // namespace

LineRead TextLineReader::Next(std::string_view& line) {
    m_long.clear();
    bool readAny = false;
    for (;;) {
        while (m_pos == m_end) {  // a block may hold nothing but the byte-order mark
            if (Fill()) continue;
            if (m_failed) return LineRead::Error;
            line = TextBeforeNul(m_long);
            return readAny ? LineRead::Line : LineRead::End;
        }
        const char* start = m_block.data() + m_pos;
        const size_t available = m_end - m_pos;
        const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', available));
        const size_t taken = lineEnd ? static_cast<size_t>(lineEnd - start) : available;
        if (m_long.size() + taken > m_maxLine) return LineRead::TooLong;
        readAny = true;
        if (lineEnd && m_long.empty()) {  // the whole line lies in the block: no copy
            m_pos += taken + 1;
            line = LineText(std::string_view(start, taken));
            return LineRead::Line;
        }
        m_long.append(start, taken);
        if (lineEnd) {
            m_pos += taken + 1;
            line = LineText(m_long);
            return LineRead::Line;
        }
        m_pos = m_end;
    }
}
