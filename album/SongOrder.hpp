#pragma once
// Scratch table of SortSongsByTrack, reused by every call (its capacity stays).

#include <vector>

struct SongOrderEntry {
    int nTrack;  // sort key
    int nSong;   // the song's index before ordering
};

extern std::vector<SongOrderEntry> g_songOrder;
