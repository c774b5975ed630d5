// The POSIX side of the listed folder: the folder's DIR stream, whose
// descriptor opens the sub-folders and songs relative to it.

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"

namespace {

DIR* Dir(std::intptr_t handle) { return reinterpret_cast<DIR*>(handle); }

// The entry's type from the listing itself; a link or an unknown type asks the file system.
bool IsFolder(int folder, const dirent& e) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folder, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<ListedFolder> ListedFolder::Open(const std::string& path) {
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (!dir) return std::nullopt;
    return ListedFolder(reinterpret_cast<std::intptr_t>(dir), path);
}

std::optional<ListedFolder> ListedFolder::OpenSub(const std::string& name) const {
    const int fd = openat(dirfd(Dir(m_handle)), name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return std::nullopt;
    }
    return ListedFolder(reinterpret_cast<std::intptr_t>(dir), m_path + name + kSeparator);
}

ListedFolder::ListedFolder(ListedFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path)) {}

ListedFolder& ListedFolder::operator=(ListedFolder&& other) noexcept {
    if (this != &other) {
        if (m_handle != -1) closedir(Dir(m_handle));
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

ListedFolder::~ListedFolder() {
    if (m_handle != -1) closedir(Dir(m_handle));
}

std::optional<std::vector<FindEntry>> ListedFolder::List(const std::string& namePattern) const {
    DIR* dir = Dir(m_handle);
    rewinddir(dir);
    // "*" takes every name (no flag makes it skip a leading "."): no need to ask fnmatch.
    const bool everyName = namePattern == "*";
    std::vector<FindEntry> entries;
    while (const dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (IsHiddenOrCompanionName(name)) continue;  // "." and ".." too
        if (!everyName && fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        const bool isFolder = IsFolder(dirfd(dir), *e);
        entries.push_back(FindEntry{std::move(name), isFolder});
    }
    SortInListingOrder(entries);
    return entries;
}
