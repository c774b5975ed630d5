/*
 * Checks one CAlbum on its own, with no table or folder scan around it. Songs go in through
 * AddSong and are read back by index or by the GetFirstSong and GetNextSong walk, whose position
 * is m_nIter. That cursor and m_bSelected are state apart from the songs, so the tests also check
 * what freeing, taking over and sorting do to them. The sort runs as a parameterized test, plus
 * one large album.
 */
#include <gtest/gtest.h>

#include "album/Album.hpp"

namespace {

// GetFirstSong restarts the walk, so the result doesn't depend on where the cursor stood. The
// album is left with its walk finished.
std::vector<std::string> Walk(CAlbum& album) {
    std::vector<std::string> names;
    for (const std::string* s = album.GetFirstSong(); s; s = album.GetNextSong()) names.push_back(*s);
    return names;
}

TEST(AlbumTest, WalkOfAnEmptyAlbumReturnsNothingAndStaysDone) {
    CAlbum album;
    EXPECT_EQ(album.GetNextSong(), nullptr);  // no GetFirstSong before: still starts at song 0
    EXPECT_EQ(album.GetFirstSong(), nullptr);
    EXPECT_EQ(album.GetNextSong(), nullptr);
}

TEST(AlbumTest, WalkVisitsEverySongOnceThenStopsForGood) {
    CAlbum album;
    album.AddSong("a.mp3", 1);
    album.AddSong("b.mp3", 2);
    EXPECT_EQ(*album.GetNextSong(), "a.mp3");  // a new album's walk starts at song 0
    // The call above already moved the cursor past a.mp3; the full list here shows that
    // GetFirstSong goes back to song 0.
    EXPECT_EQ(Walk(album), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(album.GetNextSong(), nullptr);
    EXPECT_EQ(album.GetNextSong(), nullptr);
    // The cursor stops at the song count: the calls after the end returned null without moving it
    // on.
    EXPECT_EQ(album.m_nIter, 2);
}

TEST(AlbumTest, AddedSongIsEnabledAndCopied) {
    CAlbum album;
    std::string name = "song.mp3";
    album.AddSong(name, 7);
    name = "changed";
    EXPECT_EQ(album.m_nSongs, 1);
    EXPECT_EQ(album.GetSongFlags(0), 1);
    EXPECT_EQ(album.GetSongTrack(0), 7);
    EXPECT_EQ(*album.GetSongName(0), "song.mp3");
}

TEST(AlbumTest, OutOfRangeIndexesReadAsZeroAndChangeNothing) {
    CAlbum album;
    album.AddSong("a.mp3", 4);
    // With one song only index 0 is valid, so these are the nearest indexes on either side of the
    // range.
    for (int i : {-1, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(album.GetSongFlags(i), 0);
        EXPECT_EQ(album.GetSongTrack(i), 0);
        EXPECT_EQ(album.GetSongName(i), nullptr);
        album.SetSongFlags(i, 5);
        album.SetSongTrack(i, 5);
        album.SetSongName(i, "x");
    }
    EXPECT_EQ(album.GetSongFlags(0), 1);
    EXPECT_EQ(album.GetSongTrack(0), 4);
    EXPECT_EQ(*album.GetSongName(0), "a.mp3");
}

TEST(AlbumTest, FreeContentsKeepsSelectionAndCursor) {
    CAlbum album;
    album.SetName("n");
    album.SetPath("/p/");
    album.AddSong("a.mp3", 1);
    album.m_bSelected = 1;
    album.GetFirstSong();
    album.FreeContents();
    EXPECT_EQ(album.m_bSelected, 1);
    // GetFirstSong moved the cursor to 1, and it stays there although no song is left.
    EXPECT_EQ(album.m_nIter, 1);
    EXPECT_EQ(album.m_nSongs, 0);
    EXPECT_TRUE(album.m_pszName.empty());
    EXPECT_TRUE(album.m_ppszSongs.empty());
    EXPECT_TRUE(album.m_pSongInfo.empty());
}

TEST(AlbumTest, TakeOverMovesEverythingAndLeavesTheSourceDetached) {
    CAlbum from;
    from.SetName("n");
    from.SetPath("/p/");
    from.AddSong("a.mp3", 3);
    from.m_bSelected = 1;
    CAlbum to;
    to.TakeOver(from);
    EXPECT_EQ(to.m_pszName, "n");
    EXPECT_EQ(to.m_nSongs, 1);
    EXPECT_EQ(to.m_bSelected, 1);
    EXPECT_EQ(from.m_nSongs, 0);
    EXPECT_EQ(from.m_bSelected, 0);
    EXPECT_TRUE(from.m_pszName.empty());
}

// Song i is named by the letter 'a' + i and gets tracks[i]; expected lists the names after
// sorting. Tracks {3, 1, 2} belong to a, b and c, so the order becomes b, c, a.
struct SortCase {
    std::vector<int> tracks;
    std::vector<std::string> expected;
};

class SortSongsTest : public ::testing::TestWithParam<SortCase> {};

// The index goes straight into kNames, so a new case needs its name here at the same position as
// in the instantiation.
std::string SortCaseName(const ::testing::TestParamInfo<SortCase>& info) {
    static const char* const kNames[] = {"Mixed", "Negatives", "Ties", "TiesPastSixteen", "Empty"};
    return kNames[info.index];
}

TEST_P(SortSongsTest, OrdersByTrackCarryingFlags) {
    const SortCase& c = GetParam();
    CAlbum album;
    album.SetName("Album");
    album.SetPath("/music/");
    album.m_bSelected = 1;
    for (size_t i = 0; i < c.tracks.size(); ++i) {
        album.AddSong(std::string(1, static_cast<char>('a' + i)), c.tracks[i]);
        album.SetSongFlags(static_cast<int>(i), static_cast<int>(i) * 2);  // each song its own flags
    }
    // Moves the cursor off 0 when there are songs, so the m_nIter check below shows that sorting
    // rewinds the walk.
    album.GetFirstSong();
    SortSongsByTrack(album);

    // Must stop the test on a mismatch, because the loop indexes expected by the album's song
    // count.
    ASSERT_EQ(album.m_nSongs, static_cast<int>(c.expected.size()));
    for (int j = 0; j < album.m_nSongs; ++j) {
        // The name's letter gives back the index the song was added at: "b" gives 1, so its track
        // must be tracks[1] and its flags 2.
        const int original = album.GetSongName(j)->at(0) - 'a';
        EXPECT_EQ(*album.GetSongName(j), c.expected[j]);
        EXPECT_EQ(album.GetSongTrack(j), c.tracks[original]);
        EXPECT_EQ(album.GetSongFlags(j), original * 2);
    }
    EXPECT_EQ(album.m_nIter, 0);
    EXPECT_EQ(album.m_bSelected, 1);
    EXPECT_EQ(album.m_pszName, "Album");
    EXPECT_EQ(album.m_pszPath, "/music/");
}

INSTANTIATE_TEST_SUITE_P(Cases, SortSongsTest,
                         ::testing::Values(SortCase{{3, 1, 2}, {"b", "c", "a"}},
                                           SortCase{{5, -2, 0, -7}, {"d", "b", "c", "a"}},  // negatives first
                                           SortCase{{2, 1, 2, 1}, {"b", "d", "a", "c"}},    // ties keep order
                                           // Past 16 songs std::sort no longer sorts by insertion: it reorders these ties.
                                           SortCase{{2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1},
                                                    {"b", "d", "f", "h", "j", "l", "n", "p", "r", "t",
                                                     "a", "c", "e", "g", "i", "k", "m", "o", "q", "s"}},
                                           SortCase{{}, {}}),
                         SortCaseName);

TEST(AlbumTest, SortingHandlesMoreThanThreeThousandSongs) {
    CAlbum album;
    // Tracks run down from 5000 to 1, so sorting has to reverse the whole album: "4999", added
    // last with track 1, comes first.
    for (int i = 0; i < 5000; ++i) album.AddSong(std::to_string(i), 5000 - i);
    SortSongsByTrack(album);
    EXPECT_EQ(album.GetSongTrack(0), 1);
    EXPECT_EQ(*album.GetSongName(0), "4999");
    EXPECT_EQ(album.GetSongTrack(4999), 5000);
}

}  // namespace
