#pragma once
// What the framework's command-line parsing counts as a flag.

#include <string>

// Windows flags begin with "-" or "/". On POSIX "/" also begins every absolute
// path, so there it makes a flag only for a single word that names no file.
bool IsCommandLineFlag(const std::string& arg);
