// Launch in the window: the selected rows of the list and the player folder the
// view starts with.

#include <filesystem>

#include "os/Process.hpp"
#include "support/ViewFixture.hpp"

namespace {

class LaunchPlayerTest : public ViewFixture {
protected:
    // Two albums, added out of name order, both selected in the list.
    void AddTwoAlbums() {
        AddAlbum("B side", "/music/B/", {{"1 first.mp3", 1}, {"2 off.mp3", 2, 0}, {"3 100%.mp3", 3}}, 1);
        AddAlbum("A side", "/music/A/", {{"only.mp3", 1}}, 1);
        view->RefreshAlbumList();
    }
};

TEST_F(LaunchPlayerTest, TheSelectedRowsOfTheListArePlayed) {
    AddTwoAlbums();
    view->m_strPlayerPath = dir.MakeDir("player") + "/";
    view->OnUnselectAll();
    view->m_listAlbums.SetSel(1, true);  // B side, second in name order
    view->LaunchPlayer(0);
    EXPECT_EQ(ReadFileBytes(dir / "player/MyList.m3u"), "/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Sorry.  Could not start Player"});
}

// With no folder in the settings, a launch makes the program's own folder, and the
// settings stay as they were. This test program has no bridge beside it, so no
// player starts.
TEST_F(LaunchPlayerTest, ALaunchFromTheDefaultFolderMakesItAndWritesNoSettings) {
    const std::string folder = OwnPlayerFolderOfTheTests();
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path().parent_path());
    RestartView();
    ASSERT_EQ(view->m_strPlayerPath, folder);
    AddTwoAlbums();
    view->LaunchPlayer(0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Sorry.  Could not start Player"});
    EXPECT_EQ(ReadFileBytes(folder + "MyList.m3u"),
              "/music/A/only.mp3\r\n\r\n/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n");
    EXPECT_FALSE(FileExists(SettingsPath()));
    EXPECT_EQ(EntriesIn(CurrentFolder()), 0);
}

}  // namespace
