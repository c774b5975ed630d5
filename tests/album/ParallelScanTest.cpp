// The parallel scan against the scan that lists and reads one folder after
// another, and the artist folder listing it is made of.

#include <algorithm>

#include "album/ArtistListing.hpp"
#include "album/ScanComparison.hpp"
#include "os/Separator.hpp"

namespace {

using ParallelScanTest = ScanComparison;

TEST_F(ParallelScanTest, ZeroTrackBytesKeepTheListingNumbers) {
    for (int i = 0; i < 40; ++i) dir.WriteFile("M/Sub/" + std::to_string(100 + i) + ".mp3", SongBytes(0));
    EXPECT_TRUE(SameAsSequential(Native("M/"), 0));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(table.m_albums[0].GetSongTrack(i), i + 1);
}

// 3001 folders of one song each: 3000 albums, and the limit's message once, in
// its place between the messages of the songs read before and after it.
TEST_F(ParallelScanTest, ThreeThousandAndOneAlbumsKeepThreeThousandAndSaySoOnce) {
    dir.WriteFile("M/0 first.mp3", "x");
    for (int i = 0; i < 3001; ++i) dir.WriteFile("M/A" + std::to_string(1000 + i) + "/s.mp3", SongBytes(i % 7));
    dir.WriteFile("M/A1500/s.mp3", "x");
    dir.WriteFile("M/zz last.mp3", "");
    const std::vector<std::string> expected{"Can't read 2nd last byte", "Can't read 2nd last byte",
                                            "The album list is full (3000 albums)", "Can't read 2nd last byte"};
    for (int threads : {kReference, 1, 0}) {
        const ScanOutcome outcome = ScanWith(Native("M/"), threads);
        EXPECT_EQ(outcome.albums.size(), 3000u);
        EXPECT_EQ(outcome.rows.size(), 3000u);
        EXPECT_EQ(outcome.messages, expected) << threads << " threads";
        EXPECT_EQ(table.m_albums[0].m_nSongs, 2);  // the top folder's album goes on after the limit
        EXPECT_EQ(table.m_albums[2999].m_pszName, "M_A3998");
    }
}

// One tree of what the listing meets on every system: songs of the top folder
// between the artist folders, an artist's own songs between its album folders
// (their default tracks count on across those), companion and dot names, song
// names in other cases or with more after ".mp3", folders named like songs, empty
// folders, songs without a track or a readable end.
void MakeListingTree(const TempDir& dir) {
    dir.WriteFile("M/0 top.mp3", SongBytes(3));
    dir.WriteFile("M/m top.mp3", "x");
    dir.WriteFile("M/zz top.mp3", SongBytes(0));
    dir.WriteFile("M/._0 top.mp3", SongBytes(9));
    dir.WriteFile("M/UP.MP3", SongBytes(9));
    dir.WriteFile("M/A/1.mp3", SongBytes(0));
    dir.WriteFile("M/A/B disc/x.mp3", SongBytes(4));
    dir.WriteFile("M/A/B disc/y.MP3", SongBytes(0));
    dir.WriteFile("M/A/B disc/z.Mp3x", SongBytes(2));
    dir.WriteFile("M/A/B disc/notes.txt", "");
    dir.WriteFile("M/A/B disc/._x.mp3", SongBytes(5));
    dir.WriteFile("M/A/B disc/inner.mp3/deep.mp3", SongBytes(6));
    dir.WriteFile("M/A/C 2.mp3", "");
    dir.MakeDir("M/A/D empty");
    dir.WriteFile("M/A/E 3.mp3", SongBytes(0));
    dir.WriteFile("M/A/._E 3.mp3", "");
    dir.WriteFile("M/A/Song.MP3", SongBytes(1));
    dir.WriteFile("M/A/a.mp3x", SongBytes(1));
    dir.WriteFile("M/A/.dot/s.mp3", SongBytes(8));
    dir.WriteFile("M/A/.dot.mp3", "x");
    dir.WriteFile("M/A/F disc/2.mp3", SongBytes(2));
    dir.WriteFile("M/A/F disc/1.mp3", SongBytes(1));
    dir.WriteFile("M/A/G.mp3/s.mp3", SongBytes(1));  // a folder named like a song: an album
    dir.MakeDir("M/Empty");
    dir.WriteFile("M/.hidden/s.mp3", "x");
    dir.WriteFile("M/.hidden/D/s.mp3", "x");
    dir.WriteFile("M/._A/s.mp3", "x");
    for (int i = 0; i < 30; ++i) {
        const std::string artist = "M/R" + std::to_string(i) + "/";
        dir.WriteFile(artist + "s" + std::to_string(i % 3) + ".mp3", i % 5 ? SongBytes(i % 4) : "x");
        for (int d = 0; d < i % 4; ++d)
            dir.WriteFile(artist + "D" + std::to_string(d) + "/t.mp3", d % 2 ? SongBytes(d) : "");
    }
}

TEST_F(ParallelScanTest, ListingTreeGivesTheSameTableAndMessagesReadingOnAndOff) {
    MakeListingTree(dir);
    EXPECT_TRUE(SameAsSequential(Native("M/"), 10, true));
    EXPECT_TRUE(SameAsSequential(Native("M/"), 0, false));
    // The tree holds what it should: A's own songs (".dot.mp3" too where a dot
    // hides nothing), numbered on past its album folders in between (reading off).
    const std::vector<std::string> names = AlbumNamesInSlots();
    const auto a = std::find(names.begin(), names.end(), "M_A");
    ASSERT_NE(a, names.end());
    const int slot = static_cast<int>(a - names.begin());
    const std::vector<std::string> songs = Songs(slot);
    ASSERT_GE(songs.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(songs.end() - 3, songs.end()),
              (std::vector<std::string>{"1.mp3", "C 2.mp3", "E 3.mp3"}));
    for (int s = 0; s < table.m_albums[slot].m_nSongs; ++s) EXPECT_EQ(table.m_albums[slot].GetSongTrack(s), s + 1);
}

// An artist folder's albums cut by a full table in their midst: its own songs go
// on into its album, and so do the top folder's; the limit's message comes once,
// after the messages of the songs read before it and before those read after it,
// reading on and off.
TEST_F(ParallelScanTest, TableFilledWithinAnArtistFolderGivesTheSameCutAndMessages) {
    dir.WriteFile("M/0 top.mp3", "x");
    for (int i = 0; i < 6; ++i) {
        const std::string artist = "M/A" + std::to_string(i) + "/";
        dir.WriteFile(artist + "1 own.mp3", "x");
        for (int d = 0; d < 4; ++d) dir.MakeDir(artist + "D" + std::to_string(d) + "/s.mp3");  // can't be opened
        dir.WriteFile(artist + "Z own.mp3", "x");
    }
    dir.WriteFile("M/Z top.mp3", "x");
    prefilled = 2990;  // ten slots left: the top folder's album, then A0's five and A1's first four
    for (bool reading : {true, false}) EXPECT_TRUE(SameAsSequential(Native("M/"), 0, reading));
    EXPECT_EQ(table.m_nAlbums, 3000);
    EXPECT_EQ(table.m_albums[2999].m_pszName, "A1_D2");

    prefilled = 2997;  // the cut after A0's first album folder
    const ScanOutcome sequential = ScanWith(Native("M/"), kReference);
    const std::vector<std::string> expected{"Can't read 2nd last byte", "Can't read 2nd last byte",
                                            "Can't open " + Native("M/A0/D0/") + "/s.mp3",
                                            "The album list is full (3000 albums)", "Can't read 2nd last byte",
                                            "Can't read 2nd last byte"};
    EXPECT_EQ(sequential.messages, expected);
    for (int threads : {1, 2, 8, 0}) EXPECT_EQ(ScanWith(Native("M/"), threads), sequential) << threads << " threads";
}

// Whoever reads an album folder's songs orders them by track, and the scan shows
// their messages in listing order all the same, between those of the albums
// before and after; so do an artist folder's own songs, between its album folders.
TEST_F(ParallelScanTest, MessagesKeepListingOrderWhileSongsTakeTrackOrder) {
    dir.WriteFile("M/A/0 own.mp3", SongBytes(9));
    dir.WriteFile("M/A/B/a.mp3", SongBytes(5));
    dir.WriteFile("M/A/B/b.mp3", "x");
    dir.WriteFile("M/A/B/c.mp3", SongBytes(1));
    dir.MakeDir("M/A/B/d.mp3");
    dir.WriteFile("M/A/C own.mp3", "");
    dir.WriteFile("M/A/D/e.mp3", "");
    dir.WriteFile("M/A/E own.mp3", SongBytes(1));
    const std::vector<std::string> expected{"Can't read 2nd last byte", "Can't open " + Native("M/A/B/") + "/d.mp3",
                                            "Can't read 2nd last byte", "Can't read 2nd last byte"};
    for (int threads : {kReference, 1, 2, 0}) {
        const ScanOutcome outcome = ScanWith(Native("M/"), threads);
        EXPECT_EQ(outcome.messages, expected) << threads << " threads";
        EXPECT_EQ(outcome.albums,
                  (std::vector<std::string>{"M_A|" + Native("M/A/") + "|0|E own.mp3:1:1|C own.mp3:2:1|0 own.mp3:9:1",
                                            "A_B|" + Native("M/A/B/") + "|0|c.mp3:1:1|b.mp3:2:1|d.mp3:4:1|a.mp3:5:1",
                                            "A_D|" + Native("M/A/D/") + "|0|e.mp3:1:1"}))
            << threads << " threads";
    }
}

// The listing of one artist folder stops at the albums the table takes: its
// album folders in listing order, and its own songs only once their album is one.
TEST_F(ParallelScanTest, ArtistListingListsAndReadsNoAlbumPastTheFreeSlots) {
    dir.WriteFile("A/1.mp3", SongBytes(4));
    for (const char* disc : {"D1", "D2", "D3"}) dir.WriteFile(std::string("A/") + disc + "/s.mp3", SongBytes(2));
    dir.WriteFile("A/E.mp3", SongBytes(5));
    struct Case {
        int albumsLeft;
        size_t albums;
        bool ownRead;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{3, 2, true}, Case{9, 3, true}}) {
        const ArtistListing listing = ListArtist(Native(""), "A", true, c.albumsLeft);
        ASSERT_TRUE(listing.listed) << c.albumsLeft;
        // Every sub-folder and own song is named, whether or not the table takes its album.
        EXPECT_EQ(listing.folders, (std::vector<std::string>{"D1", "D2", "D3"}));
        EXPECT_EQ(listing.foldersBefore, (std::vector<size_t>{0, 3}));
        EXPECT_EQ(listing.albums.size(), c.albums) << c.albumsLeft;
        EXPECT_EQ(listing.ownRead, c.ownRead) << c.albumsLeft;
        // Read, the own songs are in track order: E.mp3 (5) after 1.mp3 (4); unread, in listing order.
        EXPECT_EQ(listing.ownSongs.names, (std::vector<std::string>{"1.mp3", "E.mp3"}));
        ASSERT_EQ(listing.ownSongs.infos.size(), 2u);
        EXPECT_EQ(listing.ownSongs.infos[0].track, c.ownRead ? 4 : 1) << c.albumsLeft;
        EXPECT_EQ(listing.ownSongs.infos[1].track, c.ownRead ? 5 : 2) << c.albumsLeft;
        for (size_t a = 0; a < listing.albums.size(); ++a) {
            const AlbumFolderListing& album = listing.albums[a];
            EXPECT_EQ(album.path, Native("A/") + listing.folders[a] + kSeparator);
            ASSERT_EQ(album.songs.names, std::vector<std::string>{"s.mp3"});
            ASSERT_EQ(album.songs.infos.size(), 1u);
            EXPECT_EQ(album.songs.infos[0].track, 2);
            EXPECT_TRUE(album.songs.messages.empty());
        }
    }
    const ArtistListing reading = ListArtist(Native(""), "A", false, 9);
    EXPECT_EQ(reading.albums.size(), 3u);
    EXPECT_FALSE(reading.ownRead);
    EXPECT_EQ(reading.albums[0].songs.infos[0].track, 1);
    EXPECT_FALSE(ListArtist(Native(""), "missing", true, 9).listed);
}

}  // namespace
