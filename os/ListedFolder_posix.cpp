// The POSIX side of the listed folder: a descriptor of the folder, read with
// getdents64 (no DIR stream: fdopendir would cost a call that takes the
// process's descriptor table lock once more, which the pool's threads share),
// and the sub-folders and songs opened relative to it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;
constexpr std::size_t kListingBuffer = 32 * 1024;

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// The entry's type from the listing itself; a link or an unknown type asks the file system.
bool IsFolder(int folder, const dirent64& e) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folder, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<ListedFolder> ListedFolder::Open(const std::string& path) {
    const int fd = open(path.empty() ? "." : path.c_str(), kFolderFlags);
    if (fd < 0) return std::nullopt;
    return ListedFolder(fd, path);
}

std::optional<ListedFolder> ListedFolder::OpenSub(const std::string& name) const {
    const int fd = openat(Fd(m_handle), name.c_str(), kFolderFlags);
    if (fd < 0) return std::nullopt;
    return ListedFolder(fd, m_path + name + kSeparator);
}

ListedFolder::ListedFolder(ListedFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path)), m_listed(other.m_listed) {}

ListedFolder& ListedFolder::operator=(ListedFolder&& other) noexcept {
    if (this != &other) {
        if (m_handle != -1) close(Fd(m_handle));
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
        m_listed = other.m_listed;
    }
    return *this;
}

ListedFolder::~ListedFolder() {
    if (m_handle != -1) close(Fd(m_handle));
}

std::optional<std::vector<FindEntry>> ListedFolder::List(const std::string& namePattern) const {
    const int fd = Fd(m_handle);
    // A fresh descriptor stands at the start already; a folder listed before goes back to it.
    if (m_listed && lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
    m_listed = true;
    // Matched as FindFiles does on Windows, ASCII case ignored: for "*" and
    // "*.mp3" what fnmatch with FNM_CASEFOLD gives, without its turning every
    // name into wide characters first in a UTF-8 locale.
    const bool everyName = namePattern == "*";
    // One buffer per thread, kept: a folder listed costs no allocation for it.
    thread_local std::vector<char> buffer(kListingBuffer);
    std::vector<FindEntry> entries;
    for (;;) {
        // A read error ends the listing with the entries had so far, as readdir does.
        const ssize_t got = getdents64(fd, buffer.data(), buffer.size());
        if (got <= 0) break;
        // Room for every entry of the block at once, rather than growing entry by entry.
        std::size_t inBlock = 0;
        for (ssize_t at = 0; at < got; at += reinterpret_cast<const dirent64*>(buffer.data() + at)->d_reclen)
            ++inBlock;
        entries.reserve(entries.size() + inBlock);
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += e->d_reclen;
            std::string name = e->d_name;
            if (IsHiddenOrCompanionName(name)) continue;  // "." and ".." too
            if (!everyName && !NameMatches(namePattern, name)) continue;
            const bool isFolder = IsFolder(fd, *e);
            entries.push_back(FindEntry{std::move(name), isFolder, e->d_type == DT_REG});
        }
    }
    SortInListingOrder(entries);
    return entries;
}
