#pragma once
// The program's arguments, and what the framework's command-line parsing counts as a flag.

#include <string>
#include <vector>

// The program's arguments as program text (UTF-8), its own name first. POSIX:
// `argv` as it is. Windows: the wide command line split into arguments by the
// system (`argv` there is in the ANSI code page, which loses names).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Windows flags begin with "-" or "/". On POSIX "/" also begins every absolute
// path, so there it makes a flag only for a single word that names no file.
bool IsCommandLineFlag(const std::string& arg);

// Whether `arg` asks for the help: "--help", on Windows "/?" too.
bool IsHelpRequest(const std::string& arg);
