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
