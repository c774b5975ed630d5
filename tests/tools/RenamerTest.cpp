#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/NoReplaceRefusal.hpp"
#include "support/Unprivileged.hpp"
#include "support/ViewFixture.hpp"

namespace {

class RenamerTest : public ViewFixture {
protected:
    void Rename(const std::string& folder) {
        host.pickerAnswers.push_back(folder + "/-");
        view->OnRenameSongFiles();
    }
    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir / folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(RenamerTest, PrefixesEachSongWithItsTrack) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    dir.WriteFile("R/Zero.mp3", SongBytes(0));
    dir.WriteFile("R/Big.mp3", SongBytes(123));
    dir.WriteFile("R/Tiny.mp3", "x");
    dir.WriteFile("R/7 Song.mp3", SongBytes(7));
    for (const char* kept : {"07 Song.mp3", "12.mp3", "99_x.mp3", "Song.MP3", "Song.mp3.bak", ".mp3"})
        dir.WriteFile(std::string("R/") + kept, SongBytes(5));
    Rename(dir / "R");
    EXPECT_EQ(Names("R"), (std::vector<std::string>{".mp3", "00_Tiny.mp3", "00_Zero.mp3", "07 Song.mp3", "07_7 Song.mp3",
                                                    "07_Song.mp3", "12.mp3", "123_Big.mp3", "99_x.mp3", "Song.MP3",
                                                    "Song.mp3.bak"}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read 2nd last byte"});
    EXPECT_EQ(host.pickerRequests[0].title, "Add Track Number Prefix");
    EXPECT_EQ(view->m_szMusicDir, dir / "R");
    EXPECT_EQ(Setting("AddFilesPath"), dir / "R");
}

TEST_F(RenamerTest, WalksThreeLevelsAndRenamesMatchingFoldersAtTheLast) {
    dir.WriteFile("R/S/a.mp3", SongBytes(1));
    dir.WriteFile("R/S/T/b.mp3", SongBytes(2));
    dir.WriteFile("R/S/T/U/deep.mp3", SongBytes(3));
    dir.MakeDir("R/S/T/x.mp3");
    dir.WriteFile("R/x.mp3/inner.mp3", SongBytes(4));  // a folder at level 0: walked into, kept
    dir.WriteFile("R/S/y.mp3/z.mp3", SongBytes(5));    // a folder at level 1: walked into, kept
    Rename(dir / "R");
    EXPECT_EQ(Names("R/S"), (std::vector<std::string>{"01_a.mp3", "T", "y.mp3"}));
    EXPECT_EQ(Names("R/S/T"), (std::vector<std::string>{"00_x.mp3", "02_b.mp3", "U"}));
    EXPECT_EQ(Names("R/S/T/U"), std::vector<std::string>{"deep.mp3"});
    EXPECT_EQ(Names("R/x.mp3"), std::vector<std::string>{"04_inner.mp3"});
    EXPECT_EQ(Names("R/S/y.mp3"), std::vector<std::string>{"05_z.mp3"});
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "R/S/T/" + "/x.mp3"});
}

// Where the file system refuses RENAME_NOREPLACE, a folder at the last level is
// renamed too (it cannot take a hard link), and the walk goes on after it.
TEST_F(RenamerTest, FoldersAreRenamedWhereTheFileSystemRefusesNoReplace) {
    NoReplaceRefused refusal;
    dir.MakeDir("R/S/T/y.mp3");
    dir.WriteFile("R/S/T/z.mp3", SongBytes(2));
    dir.WriteFile("R/S/a.mp3", SongBytes(1));
    Rename(dir / "R");
    EXPECT_EQ(Names("R/S/T"), (std::vector<std::string>{"00_y.mp3", "02_z.mp3"}));
    EXPECT_EQ(Names("R/S"), (std::vector<std::string>{"01_a.mp3", "T"}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "R/S/T/" + "/y.mp3"});
}

TEST_F(RenamerTest, CollisionStopsTheWalkAndLosesNoFile) {
    dir.WriteFile("R/A.mp3", SongBytes(1));
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    dir.WriteFile("R/07_Song.mp3", "existing");
    dir.WriteFile("R/Zed.mp3", SongBytes(9));
    Rename(dir / "R");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't rename " + dir / "R/Song.mp3\nRenaming stopped"});
    EXPECT_EQ(Names("R"), (std::vector<std::string>{"01_A.mp3", "07_Song.mp3", "Song.mp3", "Zed.mp3"}));
    EXPECT_EQ(ReadFileBytes(dir / "R/07_Song.mp3"), "existing");
    EXPECT_EQ(ReadFileBytes(dir / "R/Song.mp3"), SongBytes(7));
    EXPECT_EQ(Setting("AddFilesPath"), dir / "R");  // written even after a stop
}

TEST_F(RenamerTest, SecondRunChangesNothingAndTheOptionIsPutBack) {
    dir.WriteFile("R/S/a.mp3", SongBytes(3));
    for (int option : {0, 1}) {
        view->m_bReadTrackNumbers = option;
        Rename(dir / "R");
        EXPECT_EQ(Names("R/S"), std::vector<std::string>{"03_a.mp3"});
        EXPECT_EQ(view->m_bReadTrackNumbers, option);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RenamerTest, CancelChangesNothing) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    const std::string before = view->m_szMusicDir;
    host.pickerAnswers.push_back(std::nullopt);
    view->OnRenameSongFiles();
    EXPECT_EQ(Names("R"), std::vector<std::string>{"Song.mp3"});
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_FALSE(FileExists(SettingsPath()));
}

TEST_F(RenamerTest, UnreadableFoldersAreSkippedAndUnreadableSongsGetTrackZero) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        std::filesystem::create_directories(folder + "R/Locked");
        std::filesystem::create_directories(folder + "R/Open");
        std::ofstream(folder + "R/Locked/a.mp3") << SongBytes(1);
        std::ofstream(folder + "R/Open/b.mp3") << SongBytes(2);
        std::ofstream(folder + "R/Open/secret.mp3") << SongBytes(3);
        chmod((folder + "R/Locked").c_str(), 0);
        chmod((folder + "R/Open/secret.mp3").c_str(), 0);
        host.pickerAnswers.push_back(folder + "R/-");
        view->OnRenameSongFiles();
        chmod((folder + "R/Locked").c_str(), 0755);
        const std::vector<std::string> expected{"Can't open " + folder + "R/Open//secret.mp3"};
        const bool ok = FileExists(folder + "R/Locked/a.mp3") && FileExists(folder + "R/Open/02_b.mp3") &&
                        FileExists(folder + "R/Open/00_secret.mp3") && host.messages == expected;
        if (!ok) std::cerr << "messages: " << host.messages.size() << "\n";
        return ok;
    }));
}

}  // namespace
