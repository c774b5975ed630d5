// Rename Song Files in the window: the folder picker and the folder it remembers.

#include <algorithm>
#include <filesystem>

#include "support/ViewFixture.hpp"

namespace {

class RenameSongFilesTest : public ViewFixture {
protected:
    void Rename(const std::string& folder) {
        host.pickerAnswers.push_back(folder + "/-");
        view->OnRenameSongFiles();
    }
    std::vector<std::string> Names(const std::string& folder) const { return SortedNames(dir / folder); }
};

TEST_F(RenameSongFilesTest, RenamesThePickedFolderAndRemembersIt) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    // One byte has no second last byte, so reading the track fails with the message below. The
    // file still gets the prefix 00 and the run goes on to the end.
    dir.WriteFile("R/Tiny.mp3", "x");
    view->m_bReadTrackNumbers = 0;  // the renamer reads the tracks whatever the option says
    Rename(dir / "R");
    EXPECT_EQ(Names("R"), (std::vector<std::string>{"00_Tiny.mp3", "07_Song.mp3"}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read 2nd last byte"});
    EXPECT_EQ(host.pickerRequests[0].title, "Add Track Number Prefix");
    EXPECT_EQ(view->m_szMusicDir, dir / "R");
    EXPECT_EQ(Setting("AddFilesPath"), dir / "R");
    EXPECT_EQ(view->m_bReadTrackNumbers, 0);
}

TEST_F(RenameSongFilesTest, AStopStillRemembersTheFolder) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    // Song.mp3 has track 7 and would become 07_Song.mp3, a name already taken, so the run stops
    // there.
    dir.WriteFile("R/07_Song.mp3", "existing");
    Rename(dir / "R");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't rename " + dir / "R/Song.mp3\nRenaming stopped"});
    EXPECT_EQ(Setting("AddFilesPath"), dir / "R");
}

// A cancel must not even create the settings file, so its absence is checked and not just the
// value.
TEST_F(RenameSongFilesTest, CancelChangesNothing) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    const std::string before = view->m_szMusicDir;
    host.pickerAnswers.push_back(std::nullopt);
    view->OnRenameSongFiles();
    EXPECT_EQ(Names("R"), std::vector<std::string>{"Song.mp3"});
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_FALSE(FileExists(SettingsPath()));
}

}  // namespace
