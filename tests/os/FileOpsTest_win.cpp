#include <gtest/gtest.h>

#include "support/TempDir.hpp"
#include "os/FileOps.hpp"

namespace {

// Windows refuses a rename onto a name that differs only in case as an existing
// other file; a file renamed to its own name in another case is a plain rename.
TEST(FileOpsTest, CaseOnlyRenamesOfOneFileWork) {
    TempDir dir;
    const std::string from = dir.WriteFile("song.mp3", "song");
    EXPECT_TRUE(RenameNoReplace(from, dir / "Song.mp3"));
    EXPECT_EQ(ReadFileBytes(dir / "Song.mp3"), "song");
    dir.WriteFile("other.mp3", "other");
    EXPECT_FALSE(RenameNoReplace(dir / "Song.mp3", dir / "OTHER.mp3"));
    EXPECT_EQ(ReadFileBytes(dir / "other.mp3"), "other");
}

}  // namespace
