#pragma once
// What the command line asks for beyond the window's own arguments: "--open FILE"
// (the window with a selection file loaded), "--play" and "--print" (a playlist
// without any window). Everything else is left to the window as it stands.

#include <string>
#include <vector>

struct CommandRequest {
    enum Kind { Window, Open, Play, Print } kind = Window;
    enum Order { ListOrder, ShuffleSongs, ShuffleAlbums } order = ListOrder;
    // Open, Play and Print: the selection file named (empty for none).
    std::string file;
    // The arguments the window gets: all of them but "--open" and its file.
    std::vector<std::string> windowArgs;
};

// `args` without the program's name. "--play" or "--print" (the first that
// appears) asks for no window; the selection file is the first argument after it
// that is no flag; "--shuffle" or "--shuffle-albums" (the last one counts) picks
// the order. "--open" takes the first argument after it that is no flag, if any.
CommandRequest ReadCommandRequest(const std::vector<std::string>& args);
