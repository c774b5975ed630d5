// The POSIX side of the open folder: a descriptor that names the folder only
// (O_PATH, so a folder that may be searched but not read still opens), listings
// and sub-folders relative to it, and the real path checked against it.

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "os/OpenFolder.hpp"

namespace {

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

struct FreeCloser {
    void operator()(char* p) const { free(p); }
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The path with every link on it resolved.
std::optional<std::string> ResolvedPath(const std::string& path) {
    const std::unique_ptr<char, FreeCloser> resolved(realpath(path.c_str(), nullptr));
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// Whether `path` still names the folder `fd` holds open: a name changed in
// between gives no real path rather than another place.
bool StillNames(int fd, const std::string& path) {
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && SameFile(held, named);
}

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// The entry's type from the listing itself; a link or an unknown type asks the file system.
bool IsFolder(int folder, const dirent& e) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(folder, e.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<OpenFolder> OpenFolder::Open(const std::string& path) {
    const int fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    OpenFolder folder(fd, "");
    std::optional<std::string> real = ResolvedPath(path);
    if (!real || !StillNames(fd, *real)) return std::nullopt;
    folder.m_realPath = std::move(*real);
    return folder;
}

std::optional<OpenFolder> OpenFolder::OpenSub(const std::string& name) const {
    const int fd = openat(Fd(m_handle), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    OpenFolder sub(fd, "");
    struct stat entry {};
    if (fstatat(Fd(m_handle), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    const std::string named = PathOf(name);
    // A plain folder of a real folder is real already; a link is resolved from where it stands.
    std::optional<std::string> real = S_ISLNK(entry.st_mode) ? ResolvedPath(named) : named;
    if (!real || !StillNames(fd, *real)) return std::nullopt;
    sub.m_realPath = std::move(*real);
    return sub;
}

void OpenFolder::Close() {
    if (m_handle >= 0) close(Fd(m_handle));
    m_handle = -1;
}

std::optional<std::vector<FindEntry>> OpenFolder::List() const {
    const int fd = openat(Fd(m_handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return std::nullopt;
    }
    std::vector<FindEntry> entries;
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || IsHiddenOrCompanionName(name)) continue;
        entries.push_back(FindEntry{name, IsFolder(Fd(m_handle), *e)});
    }
    SortInListingOrder(entries);
    return entries;
}
