// The Windows side of the folder search: FindFirstFileExW / FindNextFileW, with
// our own name matching (the system's "*.mp3" also matches "song.mp3x" through its
// short name) and our own order (FAT, exFAT and network shares do not list in NTFS order).

#include <windows.h>

#include "os/FolderSearch.hpp"
#include "os/WinText.hpp"

namespace {

struct FindCloser {
    HANDLE handle;
    ~FindCloser() { FindClose(handle); }
};

// A symbolic link or junction counts as what it points to.
bool IsFolder(const WIN32_FIND_DATAW& data, const std::string& path) {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::optional<std::wstring> wide = WidePath(path);
    const DWORD target = wide ? GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    return target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// A leading "." hides nothing on Windows: only the companions other systems leave.
bool IsHiddenOrCompanionName(const std::string& name) { return name.rfind("._", 0) == 0; }

std::optional<std::vector<FindEntry>> FindFiles(const std::string& pattern) {
    const SearchPattern parts = SplitSearchPattern(pattern);
    // The system lists everything; the name part is matched here.
    const std::optional<std::wstring> everything = WidePath(parts.folder + "*");
    if (!everything) return std::nullopt;
    WIN32_FIND_DATAW data{};
    const HANDLE handle =
        FindFirstFileExW(everything->c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder without a single entry (a drive's root) is listed, but empty.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<FindEntry>{};
        return std::nullopt;
    }
    FindCloser closer{handle};

    std::vector<FindEntry> entries;
    do {
        const std::string name = Utf8Text(data.cFileName);
        if (name == "." || name == ".." || IsHiddenOrCompanionName(name)) continue;
        if (!NameMatches(parts.name, name)) continue;
        entries.push_back(FindEntry{name, IsFolder(data, parts.folder + name)});
    } while (FindNextFileW(handle, &data));
    SortInListingOrder(entries);
    return entries;
}
