#include <gtest/gtest.h>

#include <algorithm>

#include "album/TrackNumber.hpp"
#include "support/TempDir.hpp"

namespace {

// Album paths on Windows end in "\": the reader adds "/" and the name all the
// same, and the system reads the file through the mixed separators.
TEST(TrackNumberTest, AFolderEndingInABackslashGetsSlashAndName) {
    TempDir dir;
    dir.WriteFile("Sub/x.mp3", SongBytes(9));
    std::string folder = dir / "Sub/";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    EXPECT_EQ(ReadTrackTags(TrackFilePath(folder, "x.mp3")).track, 9);
    const std::string missing = TrackFilePath(folder, "missing.mp3");
    EXPECT_EQ(missing, folder + "/missing.mp3");
    EXPECT_EQ(TrackReadMessage(ReadTrackTags(missing), missing), "Can't open " + folder + "/missing.mp3");
}

}  // namespace
