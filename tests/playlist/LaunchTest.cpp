// The launch over the album table: the playlist's bytes, its messages and the
// player's start, with the platform's separator.

#include <ctime>

#include "os/FileOps.hpp"
#include "playlist/Launch.hpp"
#include "support/LaunchFixture.hpp"

namespace {

using LaunchTest = LaunchFixture;

TEST_F(LaunchTest, PlaylistHoldsEnabledSongsOfSelectedRowsInListOrder) {
    AddTwoAlbums();
    Launch(false);  // the player is missing: the launch stops after writing
    EXPECT_EQ(Playlist(), "/music/A/only.mp3\r\n\r\n/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Sorry.  Could not start Player"});
}

// A folder or song name with a line break would make two lines of one entry,
// naming other files: such an entry is passed over, the others are played.
TEST_F(LaunchTest, AnEntryWithALineBreakIsPassedOver) {
    AddAlbum("A", "/music/A/", {{"ok.mp3", 1}, {"two\n/etc/passwd", 2}, {"cr\r.mp3", 3}}, 1);
    AddAlbum("B", "/music/B\r\n/etc/", {{"b.mp3", 1}}, 1);
    Launch(false);
    EXPECT_EQ(Playlist(), "/music/A/ok.mp3\r\n\r\n");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Sorry.  Could not start Player"});
}

TEST_F(LaunchTest, NothingToPlayLeavesAnEmptyFile) {
    AddAlbum("off", "/o/", {{"a.mp3", 1, 0}}, 1);
    AddAlbum("other", "/p/", {{"b.mp3", 1}});
    const std::string path = dir.WriteFile("player/MyList.m3u", "previous playlist");
    Launch(true);  // only the all-disabled album is selected
    EXPECT_EQ(ReadFileBytes(path), "");
    table.m_albums[0].m_bSelected = 0;
    Launch(false);
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(messages.texts, std::vector<std::string>(2, "Please select some music from the list first"));
}

TEST_F(LaunchTest, FolderWithoutSeparatorGluesTheName) {
    AddTwoAlbums();
    playerFolder = Native("Players");
    Launch(false);
    EXPECT_TRUE(FileExists(Native("PlayersMyList.m3u")));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Sorry.  Could not start Player"});
}

TEST_F(LaunchTest, UnopenablePlaylistIsReported) {
    AddTwoAlbums();
    playerFolder = Native("missing/");
    Launch(false);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + Native("missing/") + "MyList.m3u for write"});
}

TEST_F(LaunchTest, UnsupportedPlayerStillWritesThePlaylist) {
    AddTwoAlbums();
    playerId = 7;
    Launch(false);
    EXPECT_FALSE(Playlist().empty());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unsupported Player"});
}

TEST_F(LaunchTest, ShuffleIsSeededFromTheClockAndRepeatsWithinASecond) {
    for (int a = 0; a < 4; ++a) {
        std::vector<TestSong> songs;
        for (int s = 0; s < 10; ++s) {
            std::string name = "s";  // built in steps: GCC 12 warns wrongly on "s" + std::to_string(s)
            name += std::to_string(s) + ".mp3";
            songs.push_back({name, s});
        }
        AddAlbum("album" + std::to_string(a), "/m/" + std::to_string(a) + "/", songs, 1);
    }
    std::string first, second;
    time_t before, after;
    do {  // two launches inside one second of the clock
        before = time(nullptr);
        Launch(true);
        first = Playlist();
        Launch(true);
        second = Playlist();
        after = time(nullptr);
    } while (before != after);
    EXPECT_EQ(first, second);
    Launch(false);
    const std::string listed = Playlist();
    EXPECT_NE(first, listed);
    EXPECT_EQ(first.size(), listed.size());
}

TEST_F(LaunchTest, MissingOrNonExecutablePlayerIsReportedAndTheProgramGoesOn) {
    AddTwoAlbums();
    dir.WriteFile("player/mmjb.exe", "not a program");  // not executable
    Launch(false);
    playerId = 0;
    Launch(false);
    EXPECT_EQ(messages.texts, std::vector<std::string>(2, "Sorry.  Could not start Player"));
    EXPECT_EQ(table.m_nAlbums, 2);
}

}  // namespace
