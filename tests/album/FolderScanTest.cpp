#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "album/PathUtil.hpp"
#include "support/Unprivileged.hpp"
#include "support/ViewFixture.hpp"

namespace {

class FolderScanTest : public ViewFixture {
protected:
    // The example library: Music with a.mp3, b.MP3, notes.txt, Rock (1.mp3, 2.mp3,
    // song.MP3), Jazz/Live (x.mp3, X.MP3), Docs (readme.txt) and Old/Empty.
    std::string MakeExampleLibrary() {
        for (const char* f : {"Music/a.mp3", "Music/b.MP3", "Music/notes.txt", "Music/Rock/1.mp3", "Music/Rock/2.mp3",
                              "Music/Rock/song.MP3", "Music/Jazz/Live/x.mp3", "Music/Jazz/Live/X.MP3",
                              "Music/Docs/readme.txt"})
            dir.WriteFile(f, SongBytes(0));
        dir.MakeDir("Music/Old/Empty");
        return dir / "Music/";
    }

    std::vector<std::string> Songs(int slot) {
        std::vector<std::string> songs;
        CAlbum& a = view->m_albums[slot];
        for (const std::string* s = a.GetFirstSong(); s; s = a.GetNextSong()) songs.push_back(*s);
        return songs;
    }

    std::string TopName() const { return NamePartOfPath(dir / "Music/"); }
    static std::string TextOf(const std::string& song) { return song + "\r\n\r\n"; }
};

TEST_F(FolderScanTest, ExampleLibraryMakesTheAlbumsOfTheTable) {
    const std::string top = MakeExampleLibrary();
    view->ScanMusicDirectory(top + "-");
    EXPECT_EQ(AlbumNamesInSlots(), (std::vector<std::string>{TopName(), "Jazz_Live", "Old_Empty", "Music_Rock"}));
    EXPECT_EQ(Songs(0), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(Songs(1), (std::vector<std::string>{"X.MP3", "x.mp3"}));
    EXPECT_EQ(Songs(2), std::vector<std::string>{});
    EXPECT_EQ(Songs(3), (std::vector<std::string>{"1.mp3", "2.mp3"}));
    EXPECT_EQ(view->m_albums[3].GetSongTrack(1), 2);
    EXPECT_EQ(view->m_albums[0].m_pszPath, top);
    EXPECT_EQ(view->m_albums[1].m_pszPath, top + "Jazz/Live/");
    EXPECT_EQ(view->m_albums[3].m_pszPath, top + "Rock/");
    EXPECT_EQ(view->m_listAlbums.GetCount(), 4);
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
}

TEST_F(FolderScanTest, PrefixGoesBeforeEveryNewName) {
    const std::string top = MakeExampleLibrary();
    view->m_strAlbumPrefix = "My ";
    view->ScanMusicDirectory(top + "-");
    EXPECT_EQ(AlbumNamesInSlots(),
              (std::vector<std::string>{"My " + TopName(), "My Jazz_Live", "My Old_Empty", "My Music_Rock"}));
}

TEST_F(FolderScanTest, TrackReadingDefaultsAndMessages) {
    dir.WriteFile("M/Sub/zero.mp3", SongBytes(0));
    dir.WriteFile("M/Sub/two.mp3", SongBytes(200));
    dir.WriteFile("M/Sub/x.mp3", "1");
    view->m_bReadTrackNumbers = 1;
    view->ScanMusicDirectory(dir / "M/-");
    const CAlbum& a = view->m_albums[0];
    ASSERT_EQ(a.m_nSongs, 3);
    // Listing order two, x, zero gives defaults 1, 2, 3; zero keeps its default 3.
    EXPECT_EQ(*a.GetSongName(0), "x.mp3");
    EXPECT_EQ(a.GetSongTrack(0), 2);
    EXPECT_EQ(*a.GetSongName(1), "zero.mp3");
    EXPECT_EQ(a.GetSongTrack(1), 3);
    EXPECT_EQ(a.GetSongTrack(2), 200);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read 2nd last byte"});
}

TEST_F(FolderScanTest, TopFolderKeepsListingOrderWhileSubfoldersAreOrdered) {
    for (const char* folder : {"M/", "M/Sub/"}) {
        dir.WriteFile(std::string(folder) + "a.mp3", SongBytes(3));
        dir.WriteFile(std::string(folder) + "b.mp3", SongBytes(1));
        dir.WriteFile(std::string(folder) + "c.mp3", SongBytes(2));
    }
    view->m_bReadTrackNumbers = 1;
    view->ScanMusicDirectory(dir / "M/-");
    ASSERT_EQ(view->m_nAlbums, 2);
    EXPECT_EQ(Songs(0), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(Songs(1), (std::vector<std::string>{"b.mp3", "c.mp3", "a.mp3"}));
}

TEST_F(FolderScanTest, UnreadableSongIsReportedWithItsJoinedPath) {
    dir.MakeDir("M/Sub/Live/folder.mp3");
    view->m_bReadTrackNumbers = 1;
    view->ScanMusicDirectory(dir / "M/-");
    ASSERT_EQ(view->m_nAlbums, 1);
    EXPECT_EQ(Songs(0), std::vector<std::string>{"folder.mp3"});  // a matching folder counts at level 2
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "M/Sub/Live/" + "/folder.mp3"});
}

TEST_F(FolderScanTest, AddMusicDirectoryScansAppendsAndRemembersTheFolder) {
    const std::string top = MakeExampleLibrary();
    host.pickerAnswers = {top + "-", top + "-"};
    view->OnAddMusicDirectory();
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_nAlbums, 8);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 8);
    EXPECT_EQ(host.pickerRequests[0].title, "Add Music");
    EXPECT_EQ(host.pickerRequests[1].initialDir, dir / "Music");
    EXPECT_EQ(view->m_szMusicDir, dir / "Music");
    EXPECT_EQ(Setting("AddFilesPath"), dir / "Music");
}

TEST_F(FolderScanTest, CancelledPickerChangesNothing) {
    const std::string before = view->m_szMusicDir;
    host.pickerAnswers = {std::nullopt};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_nAlbums, 0);
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_EQ(Setting("AddFilesPath"), "");
}

TEST_F(FolderScanTest, NamesWithLineBreaksArePassedOver) {
    dir.WriteFile("M/Sub/good.mp3");
    dir.WriteFile("M/Sub/bad\nname.mp3");
    dir.WriteFile("M/Bad\nFolder/x.mp3");
    view->ScanMusicDirectory(dir / "M/-");
    ASSERT_EQ(view->m_nAlbums, 1);
    EXPECT_EQ(Songs(0), std::vector<std::string>{"good.mp3"});
}

TEST_F(FolderScanTest, UnlistableTopFolderStillRefreshes) {
    AddAlbum("old", "/old/");
    view->ScanMusicDirectory(dir / "missing/-");
    EXPECT_EQ(view->m_listAlbums.GetCount(), 1);
}

TEST_F(FolderScanTest, UnreadableFoldersAndSongsAreSkippedOrReported) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        std::filesystem::create_directories(folder + "M/Locked");
        std::filesystem::create_directories(folder + "M/Open");
        std::ofstream(folder + "M/Locked/a.mp3") << SongBytes(4);
        std::ofstream(folder + "M/Open/b.mp3") << SongBytes(5);
        std::ofstream(folder + "M/Open/secret.mp3") << SongBytes(6);
        chmod((folder + "M/Locked").c_str(), 0);
        chmod((folder + "M/Open/secret.mp3").c_str(), 0);
        view->m_bReadTrackNumbers = 1;
        view->ScanMusicDirectory(folder + "M/-");
        const std::vector<std::string> expected{"Can't open " + folder + "M/Open//secret.mp3"};
        const bool ok = view->m_nAlbums == 1 && view->m_albums[0].m_pszName == "M_Open" &&
                        view->m_albums[0].m_nSongs == 2 && view->m_albums[0].GetSongTrack(0) == 2 &&
                        host.messages == expected;
        if (!ok) std::cerr << "albums " << view->m_nAlbums << ", messages " << host.messages.size() << "\n";
        return ok;
    }));
}

TEST_F(FolderScanTest, TheTableRefusesAlbum3001OnceWithAMessage) {
    for (int i = 0; i < 2999; ++i) AddAlbum("a", "/a/");
    dir.WriteFile("M/One/1.mp3");
    dir.WriteFile("M/Two/1.mp3");
    dir.WriteFile("M/Three/1.mp3");
    host.pickerAnswers = {dir / "M/-"};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_nAlbums, 3000);
    EXPECT_EQ(view->m_albums[2999].m_pszName, "M_One");
    EXPECT_EQ(host.messages, std::vector<std::string>{"The album list is full (3000 albums)"});
    EXPECT_EQ(view->m_listAlbums.GetCount(), 3000);

    // The program goes on working: a launch of every album, and room again after a delete.
    view->m_strPlayerPath = dir.MakeDir("player") + "/";
    view->OnSelectAll();
    view->LaunchPlayer(0);
    EXPECT_EQ(ReadFileBytes(dir / "player/MyList.m3u"), TextOf(dir / "M/One/1.mp3"));
    view->OnUnselectAll();
    view->m_listAlbums.SetSel(0, true);
    view->OnDelete();
    host.pickerAnswers = {dir / "M/-"};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_nAlbums, 3000);
    EXPECT_EQ(view->m_albums[2999].m_pszName, "M_One");
    EXPECT_EQ(host.messages.size(), 3u);  // "Sorry..." for the missing player, then the limit again
}

}  // namespace
