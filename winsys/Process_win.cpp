// The Windows side of starting a player: CreateProcessA with the joined command line.

#include <windows.h>

#include <cstdlib>

#include "winsys/Process.hpp"

bool StartDetached(const std::string& program, const std::vector<std::string>&, const std::string& commandLine) {
    const std::string path = ResolveProgramPath(program);
    // The program must exist as a file: no search of PATH, no other extension tried.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;

    std::string line = commandLine;  // CreateProcessA may write into its command line
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE /* no inherited handles */,
                        0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

void ExitProcessNow() { std::_Exit(0); }

std::string CurrentFolder() {
    const DWORD size = GetCurrentDirectoryA(0, nullptr);
    if (size == 0) return {};
    std::string folder(size, '\0');
    const DWORD length = GetCurrentDirectoryA(size, folder.data());
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return folder;
}
