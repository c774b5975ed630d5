/*
 * Builds a program's command line and path purely as text, without consulting the disk.
 */
#include "winsys/Process.hpp"

#include "winsys/Separator.hpp"

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        // Empty arguments at the front add no blank; later ones do.
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

std::string ResolveProgramPath(const std::string& program) {
    if (program.find_first_of("\\/:") != std::string::npos) return program;
    return std::string(".") + kSeparator + program;
}
