/*
 * Checks reading a song's track from its tags, then choosing between that track and the caller's
 * default, the message for a failed read, and the joining of folder and file name. A read reports
 * its status apart from its track, so a readable file without a tag is told from one that could
 * not be read.
 */
#include <gtest/gtest.h>

#include "album/TrackNumber.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackNumberTest, ReadsTheTrackOfAnId3v1Tag) {
    TempDir dir;
    EXPECT_EQ(ReadTrackTags(dir.WriteFile("a.mp3", SongBytes(200))).track, 200);
    // Two bytes with no tag: the file is read, and gives no track.
    const TrackTagsRead untagged = ReadTrackTags(dir.WriteFile("b.mp3", "\x07z"));
    EXPECT_EQ(untagged.status, TrackTagsRead::Ok);
    EXPECT_EQ(untagged.track, 0);
}

TEST(TrackNumberTest, ShortFilesFolderAndMissingFilesFail) {
    TempDir dir;
    // A single byte is too short and fails, while the two untagged bytes in the test above count
    // as read.
    EXPECT_EQ(ReadTrackTags(dir.WriteFile("one.mp3", "x")).status, TrackTagsRead::ReadFailed);
    EXPECT_EQ(ReadTrackTags(dir.WriteFile("empty.mp3", "")).status, TrackTagsRead::ReadFailed);
    EXPECT_EQ(ReadTrackTags(dir.MakeDir("folder.mp3")).status, TrackTagsRead::OpenFailed);
    EXPECT_EQ(ReadTrackTags(dir / "missing.mp3").status, TrackTagsRead::OpenFailed);
}

TEST(TrackNumberTest, TracksAndMessagesOfEachOutcome) {
    const TrackTagsRead ok{TrackTagsRead::Ok, 200}, zero{TrackTagsRead::Ok, 0};
    const TrackTagsRead unopened{TrackTagsRead::OpenFailed, 0}, unread{TrackTagsRead::ReadFailed, 0};
    EXPECT_EQ(TrackOrDefault(ok, 4), 200);
    // Track 0 stands for none found: the default 4 takes its place, and no message is due because
    // the read itself succeeded.
    EXPECT_EQ(TrackOrDefault(zero, 4), 4);
    EXPECT_EQ(TrackOrDefault(unopened, 4), 4);
    EXPECT_EQ(TrackOrDefault(unread, 4), 4);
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
    // Both spellings of the folder, without and with its closing slash, must reach the same file
    // and give track 9.
    EXPECT_EQ(ReadTrackTags(TrackFilePath(dir / "Sub", "x.mp3")).track, 9);
    EXPECT_EQ(ReadTrackTags(TrackFilePath(dir / "Sub/", "x.mp3")).track, 9);
}

}  // namespace
