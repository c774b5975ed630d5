#pragma once
// What the program loads at start-up: the music folder named by the first line
// of the command-line file, else the last selection file, else nothing.

#include <chrono>
#include <string>

#include "album/MessageSink.hpp"
#include "os/BoundedWaitFile.hpp"

struct StartupWork {
    enum Kind { Nothing, ScanFolder, LoadSelections } kind = Nothing;
    // ScanFolder: the folder as the folder picker gives it (the folder, a separator
    // and one more character); LoadSelections: the selection file.
    std::string path;
};

// `startupFile` is the file named on the command line (empty for none),
// `lastConfig` the profile's Last Config ("#" when it has none). A command-line
// file that can't be read (or gives nothing for `patience`) gives its message
// and nothing to do.
StartupWork DecideStartupWork(const std::string& startupFile, const std::string& lastConfig, MessageSink& messages,
                              std::chrono::milliseconds patience = kReadPatience);
