/*
 * Serves a helper's bytes as a stream buffer. Start launches the helper, Open takes its one
 * answer, and underflow and xsgetn then draw on Receive, which turns the end of the file into 0
 * and a failure into an exception.
 */
#include "os/BoundedWaitFile.hpp"

#include <algorithm>
#include <cstring>
#include <ios>

namespace {
// Bytes taken at a time by a reader that reads by the character.
constexpr size_t kBlockSize = size_t{64} << 10;
}  // namespace

BoundedWaitFile::BoundedWaitFile(std::chrono::milliseconds patience) : m_patience(patience) {}

BoundedWaitFile::~BoundedWaitFile() = default;

void BoundedWaitFile::Start(const std::string& path) {
    m_reader = StartReader(path);
    m_ended = false;
    // Forgets what was buffered from an earlier file, so that its bytes can't be read as this
    // one's.
    setg(nullptr, nullptr, nullptr);
}

FileOpen BoundedWaitFile::Open() {
    if (!m_reader) return FileOpen::CannotOpen;
    const FileOpen opened = m_reader->Answer(m_patience);
    // With the reader gone, later reads see an empty file instead of asking a helper that never
    // opened one.
    if (opened != FileOpen::Opened) m_reader.reset();
    return opened;
}

FileOpen BoundedWaitFile::Open(const std::string& path) {
    Start(path);
    return Open();
}

size_t BoundedWaitFile::Receive(char* bytes, size_t size) {
    if (!m_reader || m_ended) return 0;
    size_t got = 0;
    switch (m_reader->Next(bytes, size, got, m_patience)) {
        case Reader::Block::End: m_ended = true; return 0;
        case Reader::Block::Failed:
            // Set before the throw, so a further read returns 0 at once instead of waiting out the
            // patience again.
            m_ended = true;
            throw std::ios_base::failure("the file could not be read");
        case Reader::Block::Data: break;
    }
    return got;
}

BoundedWaitFile::int_type BoundedWaitFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    m_block.resize(kBlockSize);
    const size_t got = Receive(m_block.data(), m_block.size());
    if (got == 0) return traits_type::eof();
    setg(m_block.data(), m_block.data(), m_block.data() + got);
    return traits_type::to_int_type(*gptr());
}

std::streamsize BoundedWaitFile::xsgetn(char_type* bytes, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (gptr() < egptr()) {  // what the block still holds comes first
            const std::streamsize taken = std::min<std::streamsize>(egptr() - gptr(), count - done);
            std::memcpy(bytes + done, gptr(), static_cast<size_t>(taken));
            gbump(static_cast<int>(taken));
            done += taken;
            continue;
        }
        // One call may bring less than asked, hence the loop. With 10 bytes left in the block and
        // 100 wanted, 10 are copied and up to 90 are asked for here.
        const size_t got = Receive(bytes + done, static_cast<size_t>(count - done));
        if (got == 0) break;
        done += static_cast<std::streamsize>(got);
    }
    return done;
}
