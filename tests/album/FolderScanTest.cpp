// The folder scan over the album table, with the separator of the platform.

#include <filesystem>

#include "album/AlbumOrder.hpp"
#include "os/Separator.hpp"
#include "support/CoreFixture.hpp"
#include "support/HiddenNameTrees.hpp"

namespace {

class FolderScanTest : public CoreFixture {
protected:
    // The example library: Music with a.mp3, b.MP3, notes.txt, Rock (1.mp3, 2.mp3,
    // song.MP3), Jazz/Live (y.mp3, X.MP3), Docs (readme.txt) and Old/Empty.
    std::string MakeExampleLibrary() {
        for (const char* f : {"Music/a.mp3", "Music/b.MP3", "Music/notes.txt", "Music/Rock/1.mp3", "Music/Rock/2.mp3",
                              "Music/Rock/song.MP3", "Music/Jazz/Live/y.mp3", "Music/Jazz/Live/X.MP3",
                              "Music/Docs/readme.txt"})
            dir.WriteFile(f, SongBytes(0));
        dir.MakeDir("Music/Old/Empty");
        return Native("Music/");
    }
    // The top folder's album is named after the temporary folder and Music.
    std::string TopAlbumName() const {
        const std::filesystem::path folder = Utf8Path(dir.Path()).parent_path();  // the path ends in "/"
        return Utf8String(folder.filename()) + "_Music";
    }
};

TEST_F(FolderScanTest, ExampleLibraryMakesTheAlbumsOfTheTable) {
    const std::string top = MakeExampleLibrary();
    const std::string topName = TopAlbumName();
    Scan(top);
    EXPECT_EQ(AlbumNamesInSlots(), (std::vector<std::string>{topName, "Jazz_Live", "Old_Empty", "Music_Rock"}));
    EXPECT_EQ(Songs(0), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(Songs(1), (std::vector<std::string>{"X.MP3", "y.mp3"}));  // ASCII case ignored in order and match
    EXPECT_EQ(Songs(2), std::vector<std::string>{});
    EXPECT_EQ(Songs(3), (std::vector<std::string>{"1.mp3", "2.mp3"}));
    EXPECT_EQ(table.m_albums[3].GetSongTrack(1), 2);
    EXPECT_EQ(table.m_albums[0].m_pszPath, top);
    EXPECT_EQ(table.m_albums[1].m_pszPath, Native("Music/Jazz/Live/"));
    EXPECT_EQ(table.m_albums[3].m_pszPath, Native("Music/Rock/"));
    for (int a = 0; a < 4; ++a) EXPECT_EQ(table.m_albums[a].m_bSelected, 0);
    EXPECT_EQ(BuildAlbumListRows(table).texts,
              (std::vector<std::string>{"\t Jazz_Live", "\t Music_Rock", "\t Old_Empty", "\t " + topName}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(FolderScanTest, PrefixGoesBeforeEveryNewName) {
    const std::string top = MakeExampleLibrary();
    settings.albumPrefix = "My ";
    Scan(top);
    EXPECT_EQ(AlbumNamesInSlots(), (std::vector<std::string>{"My " + TopAlbumName(), "My Jazz_Live",
                                                             "My Old_Empty", "My Music_Rock"}));
}

TEST_F(FolderScanTest, TrackReadingDefaultsAndMessages) {
    dir.WriteFile("M/Sub/zero.mp3", SongBytes(0));
    dir.WriteFile("M/Sub/two.mp3", SongBytes(200));
    dir.WriteFile("M/Sub/x.mp3", "1");
    settings.readTrackNumbers = true;
    for (int threads : {1, 0}) {
        table.Clear();
        messages.texts.clear();
        settings.readThreads = threads;
        Scan(Native("M/"));
        const CAlbum& a = table.m_albums[0];
        ASSERT_EQ(a.m_nSongs, 3);
        // Listing order two, x, zero gives defaults 1, 2, 3; zero keeps its default 3.
        EXPECT_EQ(*a.GetSongName(0), "x.mp3");
        EXPECT_EQ(a.GetSongTrack(0), 2);
        EXPECT_EQ(*a.GetSongName(1), "zero.mp3");
        EXPECT_EQ(a.GetSongTrack(1), 3);
        EXPECT_EQ(a.GetSongTrack(2), 200);
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't read 2nd last byte"}) << threads << " threads";
    }
}

TEST_F(FolderScanTest, TopFolderKeepsListingOrderWhileSubfoldersAreOrdered) {
    for (const char* folder : {"M/", "M/Sub/"}) {
        dir.WriteFile(std::string(folder) + "a.mp3", SongBytes(3));
        dir.WriteFile(std::string(folder) + "b.mp3", SongBytes(1));
        dir.WriteFile(std::string(folder) + "c.mp3", SongBytes(2));
    }
    settings.readTrackNumbers = true;
    Scan(Native("M/"));
    ASSERT_EQ(table.m_nAlbums, 2);
    EXPECT_EQ(Songs(0), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(Songs(1), (std::vector<std::string>{"b.mp3", "c.mp3", "a.mp3"}));
}

TEST_F(FolderScanTest, UnreadableSongIsReportedWithItsJoinedPath) {
    dir.MakeDir("M/Sub/Live/folder.mp3");
    settings.readTrackNumbers = true;
    Scan(Native("M/"));
    ASSERT_EQ(table.m_nAlbums, 1);
    EXPECT_EQ(Songs(0), std::vector<std::string>{"folder.mp3"});  // a matching folder counts at level 2
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Can't open " + Native("M/Sub/Live/") + "/folder.mp3"});  // joined with "/", as the message always was
}

TEST_F(FolderScanTest, UnlistableTopFolderAddsNothing) {
    AddAlbum("old", "/old/");
    Scan(Native("missing/"));
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"old"});
    EXPECT_TRUE(messages.texts.empty());
}

// On a slow disk the pool's threads share the album folders of an artist; the table and the
// messages are those of reading one file after another.
TEST_F(FolderScanTest, ListingAheadOnASlowDiskChangesNothing) {
    for (int s = 0; s < 12; ++s)
        for (int n = 0; n < 3; ++n) {
            const std::string sub = "M/S" + std::to_string(s) + "/";
            dir.WriteFile(sub + std::to_string(n) + ".mp3", SongBytes((s * 7 + n * 3) % 5));
            dir.WriteFile(sub + "Disc/" + std::to_string(n) + ".mp3", n == 1 ? "x" : SongBytes(n + 1));
        }
    settings.readTrackNumbers = true;
    settings.readThreads = 1;
    Scan(Native("M/"));
    const std::vector<std::string> sequential = messages.texts;
    std::vector<std::vector<std::string>> songs;
    for (int a = 0; a < table.m_nAlbums; ++a) songs.push_back(Songs(a));
    ASSERT_EQ(sequential.size(), 12u);

    table.Clear();
    messages.texts.clear();
    settings.readThreads = 4;
    settings.disk = ScanDisk::AssumeSlow;
    Scan(Native("M/"));
    EXPECT_EQ(messages.texts, sequential);
    ASSERT_EQ(table.m_nAlbums, static_cast<int>(songs.size()));
    for (int a = 0; a < table.m_nAlbums; ++a) EXPECT_EQ(Songs(a), songs[a]);
}

using FolderScanHiddenNameTest = HiddenNameTrees;

// Companions other systems leave on shared drives ("._" and the name of the file
// they describe, no audio) are no songs and no albums, on every system.
TEST_F(FolderScanHiddenNameTest, CompanionNamesMakeNoSongsAndNoAlbums) {
    const HiddenNameCase cases[] = {
        {"._01 Song.mp3", {}},
        {"Rock/._01 Song.mp3", {}},
        {"Rock/Live/._01 Song.mp3", {"M/Rock/Live/:"}},  // the folder at the second level is an album all the same
        {"._Rock/Live/1.mp3", {}},
        {"Rock/._Live/1.mp3", {}},
        {"._Rock/1.mp3", {}},
        // "._" elsewhere in a name, or "_." at its start, is a name like any other.
        {"Rock/a._b.mp3", {"M/Rock/: a._b.mp3"}},
        {"_.Rock/Live/_._1.mp3", {"M/_.Rock/Live/: _._1.mp3"}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(ScanOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
