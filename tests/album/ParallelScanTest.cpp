// The parallel scan against the scan that reads one file after another.

#include "album/ScanComparison.hpp"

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
    for (int threads : {1, 0}) {
        const ScanOutcome outcome = ScanWith(Native("M/"), threads);
        EXPECT_EQ(outcome.albums.size(), 3000u);
        EXPECT_EQ(outcome.rows.size(), 3000u);
        EXPECT_EQ(outcome.messages, expected) << threads << " threads";
        EXPECT_EQ(table.m_albums[0].m_nSongs, 2);  // the top folder's album goes on after the limit
        EXPECT_EQ(table.m_albums[2999].m_pszName, "M_A3998");
    }
}

}  // namespace
