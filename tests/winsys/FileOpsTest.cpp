/*
 * Checks on real files that a rename onto a taken name fails and leaves both files' bytes alone,
 * while one to a free name moves the file.
 */
#include <gtest/gtest.h>

#include "support/TempDir.hpp"
#include "winsys/FileOps.hpp"

namespace {

TEST(FileOpsTest, RenameNeverReplacesAFile) {
    TempDir dir;
    const std::string from = dir.WriteFile("Song.mp3", "song");
    const std::string to = dir.WriteFile("07_Song.mp3", "other");
    EXPECT_FALSE(RenameNoReplace(from, to));
    EXPECT_EQ(ReadFileBytes(from), "song");
    EXPECT_EQ(ReadFileBytes(to), "other");

    EXPECT_TRUE(RenameNoReplace(from, dir / "08_Song.mp3"));
    EXPECT_FALSE(FileExists(from));
    EXPECT_EQ(ReadFileBytes(dir / "08_Song.mp3"), "song");
}

}  // namespace
