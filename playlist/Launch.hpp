#pragma once
// The launch commands' work: MyList.m3u from the selected albums, then the player.

#include <optional>
#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "playlist/PlaylistEncoding.hpp"
#include "album/MessageSink.hpp"

inline constexpr const char* kPlaylistName = "MyList.m3u";

// Every enabled song of the rows' albums, folder and name, in row order. A song
// whose folder or name holds a line break is passed over: its entry would be
// two lines, naming other files.
std::vector<std::string> PlaylistEntries(const AlbumTable& table, const std::vector<int>& rows);
// The same entries as parts that point into the table.
std::vector<PlaylistEntryParts> PlaylistEntryPartsOf(const AlbumTable& table, const std::vector<int>& rows);

// Entry numbers 0..count-1 in play order: as they are, or shuffled with the
// generator as it stands.
std::vector<int> PlayOrder(int count, bool shuffle);

// Writes the enabled songs of the albums in `rows` (album list rows, in list
// order, or shuffled) into MyList.m3u in `playerFolder`, or in the user's own
// folder where the player folder refuses it for want of permission. Returns the
// playlist's path, or nothing once the message has said why there is none to play.
std::optional<std::string> WritePlaylist(const AlbumTable& table, const std::vector<int>& rows, bool shuffle,
                                         const std::string& playerFolder, MessageSink& messages);

// Starts player `playerId` of `playerFolder` on the playlist and ends the program
// at once; returns only when the player could not be started, after the message.
void StartPlayer(int playerId, const std::string& playerFolder, const std::string& playlistPath,
                 MessageSink& messages);
