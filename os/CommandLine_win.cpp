/*
 * Takes the arguments from the process's own wide command line; `argc` and `argv` count only when
 * the system can't split it.
 */
#include "os/CommandLine.hpp"

#include <windows.h>
#include <shellapi.h>

#include "os/WinText.hpp"

// A Windows path never begins with "/", so "-" and "/" always begin a flag.
bool IsCommandLineFlag(const std::string& arg) { return !arg.empty() && (arg[0] == '-' || arg[0] == '/'); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return argc > 0 ? std::vector<std::string>(argv, argv + argc) : std::vector<std::string>{};
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(Utf8Text(wide[i]));
    // The array and its strings are one block, so a single call frees them, after the copies are
    // made.
    LocalFree(wide);
    return args;
}

bool IsHelpRequest(const std::string& arg) { return arg == "--help" || arg == "/?"; }
