#pragma once
// How each supported player is started on a playlist.

#include <optional>
#include <string>
#include <vector>

struct PlayerCommand {
    std::string program;            // the program path
    std::vector<std::string> args;  // the argument list, the playlist in double quotes
    int playlistArg = 0;            // index of the quoted playlist in `args`
};

inline constexpr int kWindowsMediaPlayer = 0;
inline constexpr int kMusicMatchJukebox = 1;

// The player table; nothing for an unsupported id.
std::optional<PlayerCommand> FormPlayerCommand(int playerId, const std::string& playerFolder,
                                               const std::string& playlistPath);

// The argument vector a POSIX exec gets: the playlist without its double quotes,
// which only a Windows command line needs.
std::vector<std::string> PosixArgumentVector(const PlayerCommand& command);
