// The Windows side of the listed folder: the path only. The system's documented
// calls open no file relative to a folder, so the listing and the songs go by
// the path, exactly as the scan of one folder after another does.

#include <utility>

#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"

std::optional<ListedFolder> ListedFolder::Open(const std::string& path) { return ListedFolder(-1, path); }

std::optional<ListedFolder> ListedFolder::OpenSub(const std::string& name) const {
    return ListedFolder(-1, m_path + name + kSeparator);
}

ListedFolder::ListedFolder(ListedFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path)) {}

ListedFolder& ListedFolder::operator=(ListedFolder&& other) noexcept {
    m_handle = std::exchange(other.m_handle, -1);
    m_path = std::move(other.m_path);
    return *this;
}

ListedFolder::~ListedFolder() = default;

std::optional<std::vector<FindEntry>> ListedFolder::List(const std::string& namePattern) const {
    return FindFiles(m_path + namePattern);
}
