#include "os/BoundedWaitFile.hpp"

#include <ios>

BoundedWaitFile::BoundedWaitFile(std::chrono::milliseconds patience) : m_patience(patience) {}

BoundedWaitFile::~BoundedWaitFile() = default;

FileOpen BoundedWaitFile::Open(const std::string& path) {
    FileOpen opened = FileOpen::CannotOpen;
    m_reader = StartReader(path, m_patience, opened);
    if (opened != FileOpen::Opened) m_reader.reset();
    return opened;
}

BoundedWaitFile::int_type BoundedWaitFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!m_reader || m_ended) return traits_type::eof();
    for (;;) {
        switch (m_reader->Next(m_block, m_patience)) {
            case Reader::Block::End: m_ended = true; return traits_type::eof();
            case Reader::Block::Failed:
                m_ended = true;
                throw std::ios_base::failure("the file could not be read");
            case Reader::Block::Data: break;
        }
        if (m_block.empty()) continue;
        setg(m_block.data(), m_block.data(), m_block.data() + m_block.size());
        return traits_type::to_int_type(*gptr());
    }
}
