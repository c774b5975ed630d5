#include <gtest/gtest.h>
#include <sys/stat.h>

#include "album/TrackByte.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackByteTest, ReadsTheLastButOneByte) {
    TempDir dir;
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("a.mp3", SongBytes(200))).byte, 200);
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("b.mp3", "xy")).status, TrackByteResult::Ok);
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("b.mp3", "\x07z")).byte, 7);
}

TEST(TrackByteTest, ShortFilesFolderAndMissingFilesFail) {
    TempDir dir;
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("one.mp3", "x")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("empty.mp3", "")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadSecondLastByte(dir.MakeDir("folder.mp3")).status, TrackByteResult::OpenFailed);
    EXPECT_EQ(ReadSecondLastByte(dir / "missing.mp3").status, TrackByteResult::OpenFailed);
    ASSERT_EQ(mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);
    EXPECT_EQ(ReadSecondLastByte(dir / "pipe.mp3").status, TrackByteResult::ReadFailed);  // and does not hang
}

}  // namespace
