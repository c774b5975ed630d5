// The POSIX side of file operations that must never lose a user's file.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/FileOps.hpp"
#include "os/OpenFolder.hpp"

namespace {

// A folder cannot take a hard link. The new name is claimed with an empty folder
// (mkdir fails when the name exists), and renaming a folder onto an empty one
// replaces only that placeholder.
bool RenameFolderByClaim(int dir, const std::string& from, const std::string& to) {
    if (mkdirat(dir, to.c_str(), 0700) != 0) return false;
    if (renameat(dir, from.c_str(), dir, to.c_str()) == 0) return true;
    unlinkat(dir, to.c_str(), AT_REMOVEDIR);  // fails, and keeps it, if something else put an entry there meanwhile
    return false;
}

// A file: a hard link fails when `to` exists.
bool RenameFileByLink(int dir, const std::string& from, const std::string& to) {
    if (linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) return false;
    if (unlinkat(dir, from.c_str(), 0) != 0) {
        unlinkat(dir, to.c_str(), 0);
        return false;
    }
    return true;
}

// `from` and `to` relative to the folder `dir` (AT_FDCWD: the current folder).
bool RenameNoReplaceAt(int dir, const std::string& from, const std::string& to) {
    if (renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Network and some older file systems do not know the flag.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (fstatat(dir, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return S_ISDIR(st.st_mode) ? RenameFolderByClaim(dir, from, to) : RenameFileByLink(dir, from, to);
}

}  // namespace

bool RenameNoReplace(const std::string& from, const std::string& to) { return RenameNoReplaceAt(AT_FDCWD, from, to); }

bool RenameNoReplaceIn(const OpenFolder& folder, const std::string& from, const std::string& to) {
    return RenameNoReplaceAt(static_cast<int>(folder.Handle()), from, to);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool IsOtherThanRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}
