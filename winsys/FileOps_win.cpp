// The Windows side of file operations that must never lose a user's file.

#include <windows.h>

#include "winsys/FileOps.hpp"

// Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists, file or folder.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), 0) != 0;
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
