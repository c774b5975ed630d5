// The Windows side of the open folder. Windows opens no folder relative to
// another, so the walk goes by real paths: each folder's handle gives the path
// the system resolved (GetFinalPathNameByHandleW), and its sub-folders are opened
// by that path. The handle is held without FILE_SHARE_DELETE: while it is open
// nobody renames or removes the folder, nor a folder above it, so the real path
// keeps naming the folder that was checked.

#include <windows.h>

#include "os/OpenFolder.hpp"
#include "os/WinText.hpp"

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// "C:\Music\" is opened as "C:\Music"; a drive's root keeps its separator.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') && path[path.size() - 2] != ':')
        path.pop_back();
    return path;
}

std::optional<std::string> FinalPath(HANDLE folder) {
    DWORD size = GetFinalPathNameByHandleW(folder, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
        std::wstring path(size, L'\0');
        const DWORD length =
            GetFinalPathNameByHandleW(folder, path.data(), size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) break;
        if (length < size) {
            path.resize(length);
            return Utf8PathText(path);
        }
        size = length;  // the folder was renamed in between: once more, with the new size
    }
    return std::nullopt;
}

}  // namespace

std::optional<OpenFolder> OpenFolder::Open(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(WithoutTrailingSeparators(path));
    if (!wide) return std::nullopt;
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder; a link or junction on the way is followed.
    const HANDLE handle = CreateFileW(wide->c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    OpenFolder folder(reinterpret_cast<std::intptr_t>(handle), "");
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    std::optional<std::string> real = FinalPath(handle);
    if (!real) return std::nullopt;
    folder.m_realPath = std::move(*real);
    return folder;
}

std::optional<OpenFolder> OpenFolder::OpenSub(const std::string& name) const { return Open(PathOf(name)); }

void OpenFolder::Close() {
    if (m_handle != -1) CloseHandle(HandleOf(m_handle));
    m_handle = -1;
}

std::optional<std::vector<FindEntry>> OpenFolder::List() const {
    std::optional<std::vector<FindEntry>> entries = FindFiles(PathOf("*"));
    if (!entries) return std::nullopt;
    std::erase_if(*entries, [](const FindEntry& e) { return IsHiddenOrCompanionName(e.name); });
    return entries;
}
