#pragma once
// Starting a player program in our place, and the process's current folder.

#include <string>
#include <vector>

// The Windows command line of an argument list: the arguments joined with single blanks.
std::string JoinCommandLine(const std::vector<std::string>& args);

// A program path without "\", "/" or ":" is taken from the current folder
// ("./" or ".\" in front). So is one beginning with "-": a script's interpreter
// gets the path as its first argument and would read it as its options.
std::string ResolveProgramPath(const std::string& program);

// Starts `program` detached from us, with our environment and current folder and
// none of our handles but standard input, output and error. POSIX hands it the
// argument vector `argv`; Windows hands it `commandLine` as it stands, quotes
// kept. Returns false when the file is missing, not executable or cannot be
// started. On success the child runs and this returns true.
bool StartDetached(const std::string& program, const std::vector<std::string>& argv,
                   const std::string& commandLine);

// Ends the process at once with exit code 0, without any orderly shutdown.
[[noreturn]] void ExitProcessNow();

// The process's current folder, without a separator at the end (but for a root);
// empty when it cannot be read.
std::string CurrentFolder();

// `path` made absolute against the current folder where it is relative (on
// Windows a drive-relative "C:Music" or a root-relative "\Music" too), so it
// names the same folder from anywhere. An absolute path, an empty one, and one
// the system can't complete are returned as they are.
std::string AbsolutePath(const std::string& path);
