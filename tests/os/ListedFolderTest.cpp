// The listed folder against FindFiles: the same entries, types and order for
// the same folder and pattern, and songs opened through it as by their path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/ListedFolder.hpp"
#include "os/TrackFile.hpp"
#include "support/ListedFolderCheck.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(ListedFolderTest, ListsWhatFindFilesListsForEveryPattern) {
    TempDir dir;
    for (const char* name : {"b.mp3", "A.MP3", "x.Mp3x", "._a.mp3", ".dot.mp3", "notes.txt", "_x", "[z", "e.mp3"})
        dir.WriteFile(std::string("F/") + name, "x");
    for (const char* name : {"live.mp3", "Sub", "._Sub", ".hidden", "Z"}) dir.MakeDir(std::string("F/") + name);
    dir.MakeDir("F/Empty");
    EXPECT_TRUE(ListsAsFindFiles(dir / "F/", {"*", "*.mp3"}));
    EXPECT_TRUE(ListsAsFindFiles(dir / "F/Empty/", {"*", "*.mp3"}));
}

TEST(ListedFolderTest, SubFolderIsThePathAndTheNameAndListsAsFindFiles) {
    TempDir dir;
    dir.WriteFile("F/Sub/s.mp3", "x");
    dir.WriteFile("F/Sub/t.txt", "x");
    const std::optional<ListedFolder> top = ListedFolder::Open(dir / "F/");
    ASSERT_TRUE(top);
    const std::optional<ListedFolder> sub = top->OpenSub("Sub");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->Path(), top->Path() + "Sub" + Separator());
    EXPECT_TRUE(SameEntries(sub->List("*.mp3"), FindFiles(sub->Path() + "*.mp3")));
    // Listed twice, the folder gives the same again.
    EXPECT_TRUE(SameEntries(sub->List("*"), FindFiles(sub->Path() + "*")));
    EXPECT_TRUE(SameEntries(sub->List("*"), FindFiles(sub->Path() + "*")));
}

TEST(ListedFolderTest, MissingFolderListsNothing) {
    TempDir dir;
    const std::optional<ListedFolder> folder = ListedFolder::Open(dir / "missing/");
    EXPECT_TRUE(!folder || !folder->List("*"));
    const std::optional<ListedFolder> top = ListedFolder::Open(dir.Path());
    ASSERT_TRUE(top);
    const std::optional<ListedFolder> sub = top->OpenSub("missing");
    EXPECT_TRUE(!sub || !sub->List("*.mp3"));
}

// A song opened through its folder opens as by its path: a file, an empty one,
// a folder named like a song, a name that is not there.
TEST(ListedFolderTest, SongsOpenThroughTheFolderAsByTheirPath) {
    TempDir dir;
    dir.WriteFile("F/song.mp3", "0123456789");
    dir.WriteFile("F/empty.mp3", "");
    dir.MakeDir("F/folder.mp3");
    const std::optional<ListedFolder> folder = ListedFolder::Open(dir / "F/");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(OpensAsByPath(*folder, {"song.mp3", "empty.mp3", "folder.mp3", "gone.mp3"}));
    const TrackFile song(*folder, "song.mp3", ListedAsFile(*folder, "song.mp3"));
    unsigned char bytes[2] = {};
    ASSERT_TRUE(song.ReadAt(8, 2, bytes));
    EXPECT_EQ(bytes[0], '8');
    EXPECT_EQ(song.Size(), 10u);
}

}  // namespace
