#pragma once
// Rename Song Files with Track # Prefix: "Song.mp3" with track 7 becomes
// "07_Song.mp3", in a folder and two levels of folders below it.

#include <string>

#include "album/MessageSink.hpp"

inline constexpr int kRenameGoOn = 0;
inline constexpr int kRenameStop = -1;

// Walks the folder `pickedPath` names as the folder picker gives it (the folder,
// a separator and one more character); the first rename that fails stops the walk.
void RenameFolderTree(const std::string& pickedPath, MessageSink& messages);

// Gives the song `fileName` of `folder` (ending in a separator) its track prefix,
// unless its name begins with two digits already. kRenameStop when the rename failed.
int PrefixTrackNumber(const std::string& fileName, const std::string& folder, MessageSink& messages);
