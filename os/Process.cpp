/*
 * Builds the text a program start needs, by string work alone, without asking the file system.
 */
#include "os/Process.hpp"

#include "os/Separator.hpp"

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

std::string ResolveProgramPath(const std::string& program) {
    const bool optionLike = !program.empty() && program[0] == '-';
    // The leading "-" outweighs a separator: on POSIX "-x/run" still becomes "./-x/run".
    if (program.find_first_of("\\/:") != std::string::npos && !optionLike) return program;
    return std::string(".") + kSeparator + program;
}
