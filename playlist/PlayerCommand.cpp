/*
 * Turns a player id into a program path and argument list, and strips the playlist's quotes for an
 * exec that takes each argument separately.
 */
#include "playlist/PlayerCommand.hpp"

std::optional<PlayerCommand> FormPlayerCommand(int playerId, const std::string& playerFolder,
                                               const std::string& playlistPath) {
    const std::string quoted = "\"" + playlistPath + "\"";
    switch (playerId) {
        case kWindowsMediaPlayer:
            // The 2 is the playlist's index in the list; PosixArgumentVector uses it unchecked, so
            // it must move with the arguments.
            return PlayerCommand{playerFolder + "wmplayer.exe", {"wmplayer.exe", "/play", quoted}, 2};
        case kMusicMatchJukebox: {
            const std::string program = playerFolder + "mmjb.exe";
            return PlayerCommand{program, {program, quoted}, 1};
        }
        default:
            return std::nullopt;
    }
}

std::vector<std::string> PosixArgumentVector(const PlayerCommand& command) {
    std::vector<std::string> argv = command.args;
    std::string& playlist = argv[command.playlistArg];
    // The size test keeps a lone quote from counting as both ends.
    if (playlist.size() >= 2 && playlist.front() == '"' && playlist.back() == '"')
        playlist = playlist.substr(1, playlist.size() - 2);
    return argv;
}
