// The Windows side of the program's own folders. The players are the real
// programs in the folders they install into, so there is no player folder of the
// program's own and no link to make; the user's own folder is the local
// application data folder, for a playlist the player's folder refuses.

#include <windows.h>

#include <vector>

#include "os/OwnFolders.hpp"
#include "os/WinText.hpp"

namespace {

// "C:\..." or "\\server\...": a path that does not depend on the current drive or folder.
bool IsFullPath(const std::string& path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 3 && path[1] == ':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

std::optional<std::string> EnvironmentText(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::vector<wchar_t> buf(size);
    const DWORD length = GetEnvironmentVariableW(name, buf.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    return Utf8Text(std::wstring_view(buf.data(), length));
}

std::string FolderAbove(const std::string& folder) {
    std::string path = folder;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::optional<std::string> UserHome() { return std::nullopt; }

std::optional<std::string> OwnDataFolder() {
    std::optional<std::string> local = EnvironmentText(L"LOCALAPPDATA");
    if (!local || !IsFullPath(*local)) return std::nullopt;
    while (local->size() > 3 && (local->back() == '\\' || local->back() == '/')) local->pop_back();
    if (local->back() != '\\' && local->back() != '/') *local += '\\';
    return *local + "Trackloom\\";
}

std::optional<std::string> UserConfigFolder() { return std::nullopt; }

bool PlayersRunThroughTheBridge() { return false; }

std::optional<std::string> ExecutablePath() { return std::nullopt; }

bool IsRunnableFile(const std::string&) { return false; }

// The folder, after the folders above it that are missing (a drive or share root
// always exists). Folders made here take the rights of the folder they are in,
// which for the user's own folders are the user's alone.
bool MakeFolderPath(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide || path.empty()) return false;
    if (IsFolder(*wide)) return true;
    if (CreateDirectoryW(wide->c_str(), nullptr)) return true;
    if (GetLastError() == ERROR_PATH_NOT_FOUND) {
        const std::string above = FolderAbove(path);
        if (!above.empty() && above.size() < path.size() && MakeFolderPath(above))
            CreateDirectoryW(wide->c_str(), nullptr);
    }
    return IsFolder(*wide);
}

PathKind InspectPath(const std::string&, std::string*) { return PathKind::Other; }

bool MakeSymbolicLink(const std::string&, const std::string&) { return false; }

bool RemoveSymbolicLink(const std::string&) { return false; }
