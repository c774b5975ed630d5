// The folder scan where POSIX names and rights matter: line breaks in names,
// hidden names, folders and songs nobody may read.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/CoreFixture.hpp"
#include "support/HiddenNameTrees.hpp"
#include "support/Unprivileged.hpp"

namespace {

using FolderScanPosixTest = CoreFixture;

TEST_F(FolderScanPosixTest, NamesWithLineBreaksArePassedOver) {
    dir.WriteFile("M/Sub/good.mp3");
    dir.WriteFile("M/Sub/bad\nname.mp3");
    dir.WriteFile("M/Bad\nFolder/x.mp3");
    Scan(dir / "M/");
    ASSERT_EQ(table.m_nAlbums, 1);
    EXPECT_EQ(Songs(0), std::vector<std::string>{"good.mp3"});
    // A top folder whose own path holds one is not scanned at all.
    table.Clear();
    Scan(dir / "M/Bad\nFolder/");
    EXPECT_EQ(table.m_nAlbums, 0);
}

TEST_F(FolderScanPosixTest, UnreadableFoldersAndSongsAreSkippedOrReported) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        std::filesystem::create_directories(folder + "M/Locked");
        std::filesystem::create_directories(folder + "M/Open");
        std::ofstream(folder + "M/Locked/a.mp3") << SongBytes(4);
        std::ofstream(folder + "M/Open/b.mp3") << SongBytes(5);
        std::ofstream(folder + "M/Open/secret.mp3") << SongBytes(6);
        chmod((folder + "M/Locked").c_str(), 0);
        chmod((folder + "M/Open/secret.mp3").c_str(), 0);
        settings.readTrackNumbers = true;
        Scan(folder + "M/");
        const std::vector<std::string> expected{"Can't open " + folder + "M/Open//secret.mp3"};
        const bool ok = table.m_nAlbums == 1 && table.m_albums[0].m_pszName == "M_Open" &&
                        table.m_albums[0].m_nSongs == 2 && table.m_albums[0].GetSongTrack(0) == 2 &&
                        messages.texts == expected;
        if (!ok) std::cerr << "albums " << table.m_nAlbums << ", messages " << messages.texts.size() << "\n";
        return ok;
    }));
}

using FolderScanHiddenNamePosixTest = HiddenNameTrees;

// On Linux every name that begins with "." is hidden, folders included: a
// hidden folder holds no album and a repository's ".git" is none.
TEST_F(FolderScanHiddenNamePosixTest, HiddenNamesMakeNoSongsAndNoAlbums) {
    const HiddenNameCase cases[] = {
        {".hidden/Secret/1.mp3", {}},
        {"Artist/.git/HEAD", {}},
        {".song.mp3", {}},
        {"Rock/.song.mp3", {}},
        {"Rock/Live/.song.mp3", {"M/Rock/Live/:"}},
        {"Rock/.Live/1.mp3", {}},
        {".Rock/1.mp3", {}},
        {"..Rock/Live/1.mp3", {}},
        {"Rock/Live./1.mp3", {"M/Rock/Live./: 1.mp3"}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(ScanOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

// The rule is for the names a folder lists: a hidden folder the user picks is scanned.
TEST_F(FolderScanPosixTest, AHiddenFolderPickedItselfIsScanned) {
    dir.WriteFile(".music/Rock/1.mp3", SongBytes(5));
    Scan(dir / ".music/");
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{".music_Rock"});
}

}  // namespace
