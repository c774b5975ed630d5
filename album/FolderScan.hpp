#pragma once
// Add Music Directory's work: the walk of a music folder, two levels deep, into
// albums of the table, with the track numbers read from the song files.

#include <string>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"
#include "album/ScanSettings.hpp"

// Scans the folder `path` names as the folder picker gives it (the folder, a
// separator and one more character), adding its albums to the table. Messages
// come in the order the scan meets their files.
void ScanMusicDirectory(AlbumTable& table, const std::string& path, const ScanSettings& settings,
                        MessageSink& messages);
