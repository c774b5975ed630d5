#include "os/CommandLine.hpp"

#include "os/FileOps.hpp"

// "/p" or "/dde" is a flag unless such a file exists; "/home/me/list.txt" never is.
bool IsCommandLineFlag(const std::string& arg) {
    if (arg.empty()) return false;
    if (arg[0] == '-') return true;
    if (arg[0] != '/' || arg.find('/', 1) != std::string::npos) return false;
    return !PathExists(arg);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 0 ? std::vector<std::string>(argv, argv + argc) : std::vector<std::string>{};
}

bool IsHelpRequest(const std::string& arg) { return arg == "--help"; }
