#pragma once
// Rename Song Files with Track # Prefix: "Song.mp3" with track 7 becomes
// "07_Song.mp3", in a folder and two levels of folders below it.

#include <string>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"

// Walks the folder `pickedPath` names as the folder picker gives it (the folder,
// a separator and one more character); the first rename that fails stops the walk.
// Only folders that really lie inside the picked one are walked: a link is followed
// where it leads inside it, never out of it. The songs of the table's albums whose
// files were renamed take the new names.
void RenameFolderTree(const std::string& pickedPath, AlbumTable& table, MessageSink& messages);
