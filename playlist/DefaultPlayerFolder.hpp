#pragma once
// The player folder used where the settings name none, and its preparation at a
// launch: on Linux a folder of the program's own, made when needed, in which the
// player's program name is a link to the installed player bridge. A folder the
// user chose is never touched.

#include <optional>
#include <string>
#include <vector>

#include "album/MessageSink.hpp"

// The program's own player folder, ending in a separator; nothing on Windows and
// where the user has no data folder (no absolute home).
std::optional<std::string> OwnPlayerFolder();

// The player folder where the settings name none: on Linux the program's own
// player folder, empty where there is none (never a Windows path, which would be
// taken relative to the current folder); on Windows the folder MusicMatch
// Jukebox installs into.
std::string DefaultPlayerFolder();

// The player folder that the stored MM_Path `stored` stands for. On Linux an
// empty one means the default, as no value does, so the Path Selector's OK on a
// cleared field leads back to it; on Windows it is the current folder, as written.
std::string PlayerFolderOfSetting(const std::string& stored);

// The folder a launch uses for the player folder `playerFolder`. On Linux an
// empty one is the program's own; where there is none (no absolute home) the
// message says so and there is no folder, so nothing relative is run.
std::optional<std::string> LaunchPlayerFolder(const std::string& playerFolder, MessageSink& messages);

// Where the player bridge may be, in order, for the program file `executable`:
// the installed one (../share/trackloom/player-bridge) and, for a program run from
// its build folder, the link to the source tree's bridge beside it.
std::vector<std::string> BridgeCandidates(const std::string& executable);

// The first candidate of the running program that can be run.
std::optional<std::string> FindPlayerBridge();

// Makes `folder` if needed and, when the program name of player `playerId` is
// missing there, links it to `bridge`. A link to a bridge that has gone (the
// program moved or was removed) is made anew; any other file of that name stays
// as it is. True when the folder exists afterwards.
bool PreparePlayerFolder(const std::string& folder, int playerId, const std::optional<std::string>& bridge);

// Before a launch: prepares `playerFolder` only when it is the program's own
// player folder; any other folder is left exactly as it is.
void PrepareDefaultPlayerFolder(const std::string& playerFolder, int playerId);
