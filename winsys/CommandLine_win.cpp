#include "winsys/CommandLine.hpp"

// A Windows path never begins with "/", so "-" and "/" always begin a flag.
bool IsCommandLineFlag(const std::string& arg) { return !arg.empty() && (arg[0] == '-' || arg[0] == '/'); }
