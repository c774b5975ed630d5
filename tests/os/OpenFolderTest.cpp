// A folder held open: its listing, its sub-folders and where it really is.

#include <gtest/gtest.h>

#include <utility>

#include "os/OpenFolder.hpp"
#include "os/Separator.hpp"
#include "support/TempDir.hpp"

namespace {

// Keeps the order of the entries, so comparing the result checks the sorting as well as the names
// and kinds.
std::vector<std::pair<std::string, bool>> NamesAndKinds(const std::vector<FindEntry>& entries) {
    std::vector<std::pair<std::string, bool>> names;
    for (const FindEntry& e : entries) names.emplace_back(e.name, e.isFolder);
    return names;
}

TEST(OpenFolderTest, ListsInListingOrderWithoutDotEntriesOrCompanions) {
    TempDir dir;
    // Written out of order and in mixed case; "._a.mp3" is the companion that must be missing from
    // the list below.
    for (const char* name : {"b.mp3", "A.mp3", "_x", "a2", "._a.mp3"}) dir.WriteFile(std::string("M/") + name);
    dir.MakeDir("M/C");
    const std::optional<OpenFolder> folder = OpenFolder::Open(dir / "M/");  // a trailing separator is welcome
    ASSERT_TRUE(folder);
    const auto entries = folder->List();
    ASSERT_TRUE(entries);
    // Case is ignored and folders are not grouped: "C" stands between "b.mp3" and "_x". "_" comes
    // after the letters, as when names compare in upper case ('C' is 0x43, '_' 0x5F); in lower
    // case "_x" would come first.
    EXPECT_EQ(NamesAndKinds(*entries), (std::vector<std::pair<std::string, bool>>{
                                           {"A.mp3", false}, {"a2", false}, {"b.mp3", false}, {"C", true}, {"_x", false}}));
}

TEST(OpenFolderTest, SubFoldersLieInsideAndSiblingsOfALikeNameDoNot) {
    TempDir dir;
    dir.MakeDir("Music/Rock");
    // "Musical" begins with "Music", so a bare prefix comparison of the paths would wrongly place
    // it inside.
    dir.MakeDir("Musical");
    dir.WriteFile("Music/song.mp3");
    const std::optional<OpenFolder> music = OpenFolder::Open(dir / "Music");
    const std::optional<OpenFolder> musical = OpenFolder::Open(dir / "Musical");
    ASSERT_TRUE(music && musical);
    const std::optional<OpenFolder> rock = music->OpenSub("Rock");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->RealPath(), music->PathOf("Rock"));
    EXPECT_TRUE(music->Holds(*rock));
    // A folder counts as holding itself, but a sub-folder never holds its parent.
    EXPECT_TRUE(music->Holds(*music));
    EXPECT_FALSE(rock->Holds(*music));
    EXPECT_FALSE(music->Holds(*musical));
    EXPECT_FALSE(music->OpenSub("song.mp3"));  // a file is no folder
    EXPECT_FALSE(music->OpenSub("missing"));
    EXPECT_FALSE(OpenFolder::Open(dir / "Music/song.mp3"));
}

}  // namespace
