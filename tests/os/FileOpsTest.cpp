/*
 * Checks that RenameNoReplace moves files and folders to free names and refuses taken ones,
 * leaving both sides as they were. Each test runs once per value of the bool parameter, and SetUp
 * sets up the refusal only for true, so both runs must meet the same expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/NoReplaceRefusal.hpp"
#include "support/TempDir.hpp"
#include "os/FileOps.hpp"

namespace {

// The same outcome where the file system knows RENAME_NOREPLACE and where it refuses the flag.
class FileOpsTest : public testing::TestWithParam<bool> {
protected:
    // Empty in the runs with false; otherwise it lives until the fixture is destroyed, after the
    // test body.
    std::optional<NoReplaceRefused> refusal;
    void SetUp() override {
        if (GetParam()) refusal.emplace();
    }
};

TEST_P(FileOpsTest, RenameNeverReplacesAFile) {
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

TEST_P(FileOpsTest, FoldersRenameAndNeverReplaceAnything) {
    TempDir dir;
    dir.WriteFile("y.mp3/inner", "kept");
    dir.WriteFile("taken.mp3", "file");
    dir.MakeDir("empty.mp3");
    const std::string from = dir / "y.mp3";
    EXPECT_FALSE(RenameNoReplace(from, dir / "taken.mp3"));
    EXPECT_EQ(ReadFileBytes(dir / "taken.mp3"), "file");
    // POSIX rename() puts a folder over an empty one without an error, so a refusal resting on
    // that call alone would fail here.
    EXPECT_FALSE(RenameNoReplace(from, dir / "empty.mp3"));  // not even an empty folder is replaced
    EXPECT_TRUE(std::filesystem::is_directory(dir / "empty.mp3"));

    EXPECT_TRUE(RenameNoReplace(from, dir / "00_y.mp3"));
    EXPECT_FALSE(FileExists(from));
    EXPECT_EQ(ReadFileBytes(dir / "00_y.mp3/inner"), "kept");
}

INSTANTIATE_TEST_SUITE_P(NoReplace, FileOpsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "FlagRefused" : "FlagKnown"; });

}  // namespace
