#pragma once
// Starting a player program in our place.

#include <string>
#include <vector>

// The Windows command line of an argument list: the arguments joined with single blanks.
std::string JoinCommandLine(const std::vector<std::string>& args);

// A program path without "\", "/" or ":" is taken from the current folder ("./" in front).
std::string ResolveProgramPath(const std::string& program);

// Starts `program` detached (its own session) with our environment and current
// folder. Returns false when the file is missing, not executable or cannot be
// started. On success the child runs and this returns true.
bool StartDetached(const std::string& program, const std::vector<std::string>& args);

// Ends the process at once with exit code 0, without any orderly shutdown.
[[noreturn]] void ExitProcessNow();
