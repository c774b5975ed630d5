// The POSIX side of file operations that must never lose a user's file.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/FileOps.hpp"

namespace {

// A folder cannot take a hard link. The new name is claimed with an empty folder
// (mkdir fails when the name exists), and renaming a folder onto an empty one
// replaces only that placeholder.
bool RenameFolderByClaim(const std::string& from, const std::string& to) {
    if (mkdir(to.c_str(), 0700) != 0) return false;
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    rmdir(to.c_str());  // fails, and keeps it, if something else put an entry there meanwhile
    return false;
}

// A file: a hard link fails when `to` exists.
bool RenameFileByLink(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Network and some older file systems do not know the flag.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) ? RenameFolderByClaim(from, to) : RenameFileByLink(from, to);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool IsOtherThanRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}
