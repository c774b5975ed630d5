/*
 * Checks reading the last but one byte of a file, where an ID3v1.1 tag keeps its track, and then
 * how that result becomes a track number and an optional message. Reading uses real files in a
 * temporary folder; the later steps use results built by hand.
 */
#include <gtest/gtest.h>

#include "album/TrackByte.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackByteTest, ReadsTheLastButOneByte) {
    TempDir dir;
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("a.mp3", SongBytes(200))).byte, 200);
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("b.mp3", "xy")).status, TrackByteResult::Ok);
    // The escape ends before z, which is no hex digit, so the file holds the bytes 7 and z.
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("b.mp3", "\x07z")).byte, 7);
}

TEST(TrackByteTest, ShortFilesFolderAndMissingFilesFail) {
    TempDir dir;
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("one.mp3", "x")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadSecondLastByte(dir.WriteFile("empty.mp3", "")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadSecondLastByte(dir.MakeDir("folder.mp3")).status, TrackByteResult::OpenFailed);
    EXPECT_EQ(ReadSecondLastByte(dir / "missing.mp3").status, TrackByteResult::OpenFailed);
}

TEST(TrackByteTest, TracksAndMessagesOfEachOutcome) {
    const TrackByteResult ok{TrackByteResult::Ok, 200}, zero{TrackByteResult::Ok, 0};
    const TrackByteResult unopened{TrackByteResult::OpenFailed, 0}, unread{TrackByteResult::ReadFailed, 0};
    EXPECT_EQ(TrackFromByte(ok, 4), 200);
    // Byte 0 means no track, so the default 4 is used, without a message.
    EXPECT_EQ(TrackFromByte(zero, 4), 4);
    EXPECT_EQ(TrackFromByte(unopened, 4), 4);
    EXPECT_EQ(TrackFromByte(unread, 4), 4);
    EXPECT_FALSE(TrackReadMessage(ok, "/m/a.mp3"));
    EXPECT_FALSE(TrackReadMessage(zero, "/m/a.mp3"));
    // The %s in the path must come out unchanged, not be taken as a format.
    EXPECT_EQ(TrackReadMessage(unopened, "/m/%s.mp3"), "Can't open /m/%s.mp3");
    EXPECT_EQ(TrackReadMessage(unread, "/m/a.mp3"), "Can't read 2nd last byte");
}

}  // namespace
