// The Windows side of file operations that must never lose a user's file.

#include <windows.h>

#include "os/FileOps.hpp"
#include "os/OpenFolder.hpp"
#include "os/WinText.hpp"

// Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists, file or folder.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    const std::optional<std::wstring> source = WidePath(from);
    const std::optional<std::wstring> target = WidePath(to);
    return source && target && MoveFileExW(source->c_str(), target->c_str(), 0) != 0;
}

// Windows renames by path; the folder's handle keeps its real path naming it.
bool RenameNoReplaceIn(const OpenFolder& folder, const std::string& from, const std::string& to) {
    return RenameNoReplace(folder.PathOf(from), folder.PathOf(to));
}

bool PathExists(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsOtherThanRegularFile(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return false;
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
