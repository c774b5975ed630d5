#pragma once
// Two selected albums and a player folder, for tests of the launch.

#include <string>

#include "playlist/Launch.hpp"
#include "support/CoreFixture.hpp"

class LaunchFixture : public CoreFixture {
protected:
    void SetUp() override {
        dir.MakeDir("player");
        playerFolder = Native("player/");
    }

    // Two albums, added out of name order, both selected.
    void AddTwoAlbums() {
        AddAlbum("B side", "/music/B/", {{"1 first.mp3", 1}, {"2 off.mp3", 2, 0}, {"3 100%.mp3", 3}}, 1);
        AddAlbum("A side", "/music/A/", {{"only.mp3", 1}}, 1);
    }

    // Launch or Launch Random with the selected albums' rows.
    void Launch(bool shuffle) {
        const auto playlist = WritePlaylist(table, BuildAlbumListRows(table).selected, shuffle, playerFolder, messages);
        if (playlist) StartPlayer(playerId, playerFolder, *playlist, messages);
    }

    std::string Playlist() const { return ReadFileBytes(playerFolder + kPlaylistName); }

    std::string playerFolder;
    int playerId = 1;
};
