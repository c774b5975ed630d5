/*
 * Moves open folders and compares them by their resolved paths. Each handle has one owner: a move
 * leaves -1 in the source.
 */
#include "os/OpenFolder.hpp"

#include "os/Separator.hpp"

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_realPath(std::move(other.m_realPath)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        // The old handle must go before it is overwritten, or nothing could close it.
        Close();
        m_handle = std::exchange(other.m_handle, -1);
        m_realPath = std::move(other.m_realPath);
    }
    return *this;
}

OpenFolder::~OpenFolder() { Close(); }

std::string OpenFolder::PathOf(const std::string& name) const {
    if (!m_realPath.empty() && m_realPath.back() == kSeparator) return m_realPath + name;
    return m_realPath + kSeparator + name;
}

bool OpenFolder::Holds(const OpenFolder& other) const {
    const std::string& inner = other.m_realPath;
    // An empty path would count as a prefix of every folder.
    if (m_realPath.empty()) return false;
    if (inner.compare(0, m_realPath.size(), m_realPath) != 0) return false;
    // Past this line `inner` is longer, so the index below is in range.
    if (inner.size() == m_realPath.size()) return true;
    // "/Music" holds "/Music/Rock", not "/Musical"; a root ("/", "C:\") ends in its separator.
    return m_realPath.back() == kSeparator || inner[m_realPath.size()] == kSeparator;
}
