#pragma once

#include <string>
#include <vector>

#include "album/AlbumTable.hpp"

// A song an album of a test holds: its file name, track and flags.
struct TestSong {
    std::string name;
    int track;
    int flags = 1;
};

// Puts an album into the table's next slot directly, without a scan.
inline CAlbum& AddAlbumTo(AlbumTable& table, const std::string& name, const std::string& path,
                          const std::vector<TestSong>& songs, int selected) {
    CAlbum& album = table.m_albums[table.m_nAlbums++];
    album.SetName(name);
    album.SetPath(path);
    album.m_bSelected = selected;
    for (const TestSong& s : songs) {
        album.AddSong(s.name, s.track);
        album.SetSongFlags(album.m_nSongs - 1, s.flags);
    }
    return album;
}
