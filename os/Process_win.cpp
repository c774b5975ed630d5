// The Windows side of starting a player: CreateProcessW with the joined command line.

#include <windows.h>

#include <cstdlib>

#include "os/Process.hpp"
#include "os/WinText.hpp"

bool StartDetached(const std::string& program, const std::vector<std::string>&, const std::string& commandLine) {
    const std::optional<std::wstring> path = WidePath(ResolveProgramPath(program));
    std::optional<std::wstring> line = WideText(commandLine);  // CreateProcessW may write into its command line
    if (!path || !line) return false;
    // The program must exist as a file: no search of PATH, no other extension tried.
    const DWORD attributes = GetFileAttributesW(path->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path->c_str(), line->data(), nullptr, nullptr, FALSE /* no inherited handles */,
                        0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

void ExitProcessNow() { std::_Exit(0); }

std::string CurrentFolder() {
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
        std::wstring folder(size, L'\0');
        const DWORD length = GetCurrentDirectoryW(size, folder.data());
        if (length == 0) break;
        if (length < size) {
            folder.resize(length);
            return Utf8PathText(folder);
        }
        size = length;  // changed in between by another thread: once more, with the new size
    }
    return {};
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "C:\..." or "\\server\share\..." (the extended forms among them): nothing of the
// current folder or drive goes into it.
bool IsFullPath(const std::string& path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
    return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || IsFullPath(path)) return path;
    // The system completes a path as its own calls would: the current folder, or the
    // current folder of the drive named, or the current drive's root.
    const std::optional<std::wstring> wide = WideText(path);
    const std::optional<std::wstring> full = wide ? FullPath(*wide) : std::nullopt;
    return full ? Utf8PathText(*full) : path;
}
