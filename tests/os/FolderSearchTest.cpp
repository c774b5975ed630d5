/*
 * Checks which entries FindFiles returns for a folder path ending in a pattern, and in what order.
 * Each test fills a fresh TempDir and compares names or reads entries by position, which relies on
 * the sorted order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.hpp"
#include "os/FolderSearch.hpp"

namespace {

// A failed search has no value, so value() throws and the test fails instead of comparing an empty
// list.
std::vector<std::string> Names(const std::optional<std::vector<FindEntry>>& entries) {
    std::vector<std::string> names;
    for (const FindEntry& e : entries.value()) names.push_back(e.name);
    return names;
}

TEST(FolderSearchTest, ListsInUpperCasedByteOrderWithoutDotEntries) {
    TempDir dir;
    // "A.mp3" comes before "a2" because the first letters tie once upper-cased and "." (0x2E) is
    // below "2" (0x32).
    for (const char* name : {"b.mp3", "A.mp3", "_x", "a2", "C", "[z"}) dir.WriteFile(name);
    // Upper-cased: "_" (0x5F) and "[" (0x5B) sort after "C" but before letters' lower case.
    EXPECT_EQ(Names(FindFiles(dir / "*")), (std::vector<std::string>{"A.mp3", "a2", "b.mp3", "C", "[z", "_x"}));
}

TEST(FolderSearchTest, Mp3PatternIgnoresCaseAndMatchesFolders) {
    TempDir dir;
    dir.WriteFile("x.mp3");
    dir.WriteFile("X2.MP3");
    dir.WriteFile("y.mp3.bak");
    dir.MakeDir("live.Mp3");
    const auto entries = FindFiles(dir / "*.mp3");
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"live.Mp3", "x.mp3", "X2.MP3"}));
    EXPECT_TRUE(entries->at(0).isFolder);
    EXPECT_FALSE(entries->at(1).isFolder);
}

// Companions other systems leave on shared drives are listed on no system.
TEST(FolderSearchTest, CompanionNamesAreNotListed) {
    TempDir dir;
    // Only a leading "._" hides a name: "a._b.mp3" has it further in, and "_.c.mp3" has the two
    // characters reversed.
    for (const char* name : {"._a.mp3", "a._b.mp3", "_.c.mp3"}) dir.WriteFile(name);
    dir.MakeDir("._Folder.mp3");
    EXPECT_EQ(Names(FindFiles(dir / "*")), (std::vector<std::string>{"a._b.mp3", "_.c.mp3"}));
    EXPECT_EQ(Names(FindFiles(dir / "*.mp3")), (std::vector<std::string>{"a._b.mp3", "_.c.mp3"}));
}

TEST(FolderSearchTest, LinksCountAsTheirTargetAndMissingFoldersFail) {
    TempDir dir;
    EXPECT_FALSE(FindFiles(dir / "missing/*"));
    dir.MakeDir("real");
    std::error_code error;
    std::filesystem::create_directory_symlink(dir / "real", dir / "link", error);
    if (error) GTEST_SKIP() << "this system gives no symbolic links here: " << error.message();
    const auto entries = FindFiles(dir / "*");
    ASSERT_EQ(entries->size(), 2u);
    // "link" sorts before "real", so entry 0 is the link itself, reported as a folder like its
    // target.
    EXPECT_TRUE(entries->at(0).isFolder);
}

}  // namespace
