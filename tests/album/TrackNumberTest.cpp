#include <gtest/gtest.h>

#include "album/TrackNumber.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackNumberTest, ReadsTheTrackOfAnId3v1Tag) {
    TempDir dir;
    EXPECT_EQ(ReadTrackByte(dir.WriteFile("a.mp3", SongBytes(200))).byte, 200);
    // Two bytes with no tag: the file is read, and gives no track.
    const TrackByteResult untagged = ReadTrackByte(dir.WriteFile("b.mp3", "\x07z"));
    EXPECT_EQ(untagged.status, TrackByteResult::Ok);
    EXPECT_EQ(untagged.byte, 0);
}

TEST(TrackNumberTest, ShortFilesFolderAndMissingFilesFail) {
    TempDir dir;
    EXPECT_EQ(ReadTrackByte(dir.WriteFile("one.mp3", "x")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadTrackByte(dir.WriteFile("empty.mp3", "")).status, TrackByteResult::ReadFailed);
    EXPECT_EQ(ReadTrackByte(dir.MakeDir("folder.mp3")).status, TrackByteResult::OpenFailed);
    EXPECT_EQ(ReadTrackByte(dir / "missing.mp3").status, TrackByteResult::OpenFailed);
}

TEST(TrackNumberTest, TracksAndMessagesOfEachOutcome) {
    const TrackByteResult ok{TrackByteResult::Ok, 200}, zero{TrackByteResult::Ok, 0};
    const TrackByteResult unopened{TrackByteResult::OpenFailed, 0}, unread{TrackByteResult::ReadFailed, 0};
    EXPECT_EQ(TrackFromByte(ok, 4), 200);
    EXPECT_EQ(TrackFromByte(zero, 4), 4);
    EXPECT_EQ(TrackFromByte(unopened, 4), 4);
    EXPECT_EQ(TrackFromByte(unread, 4), 4);
    EXPECT_FALSE(TrackReadMessage(ok, "/m/a.mp3"));
    EXPECT_FALSE(TrackReadMessage(zero, "/m/a.mp3"));
    EXPECT_EQ(TrackReadMessage(unopened, "/m/%s.mp3"), "Can't open /m/%s.mp3");
    EXPECT_EQ(TrackReadMessage(unread, "/m/a.mp3"), "Can't read 2nd last byte");
}

// The folder, "/" and the name, on every system: a folder that ends in its own
// separator gives a doubled one, which the system accepts.
TEST(TrackNumberTest, PathsJoinFolderSlashAndName) {
    EXPECT_EQ(TrackFilePath("C:\\M\\Sub\\", "x.mp3"), "C:\\M\\Sub\\/x.mp3");
    EXPECT_EQ(TrackFilePath("/m/Sub/", "x.mp3"), "/m/Sub//x.mp3");
    TempDir dir;
    dir.WriteFile("Sub/x.mp3", SongBytes(9));
    EXPECT_EQ(ReadTrackByte(TrackFilePath(dir / "Sub", "x.mp3")).byte, 9);
    EXPECT_EQ(ReadTrackByte(TrackFilePath(dir / "Sub/", "x.mp3")).byte, 9);
}

}  // namespace
