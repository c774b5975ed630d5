// The renamer where POSIX matters: folders and songs nobody may read, symbolic
// links, hidden names.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "support/CoreFixture.hpp"
#include "support/HiddenNameTrees.hpp"
#include "support/Unprivileged.hpp"
#include "tools/Renamer.hpp"

namespace {

using RenamerPosixTest = CoreFixture;

TEST_F(RenamerPosixTest, UnreadableFoldersAreSkippedAndUnreadableSongsGetTrackZero) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        std::filesystem::create_directories(folder + "R/Locked");
        std::filesystem::create_directories(folder + "R/Open");
        std::ofstream(folder + "R/Locked/a.mp3") << SongBytes(1);
        std::ofstream(folder + "R/Open/b.mp3") << SongBytes(2);
        std::ofstream(folder + "R/Open/secret.mp3") << SongBytes(3);
        chmod((folder + "R/Locked").c_str(), 0);
        chmod((folder + "R/Open/secret.mp3").c_str(), 0);
        RenameFolderTree(folder + "R/-", table, messages);
        chmod((folder + "R/Locked").c_str(), 0755);
        const std::vector<std::string> expected{"Can't open " + folder + "R/Open//secret.mp3"};
        const bool ok = FileExists(folder + "R/Locked/a.mp3") && FileExists(folder + "R/Open/02_b.mp3") &&
                        FileExists(folder + "R/Open/00_secret.mp3") && messages.texts == expected;
        if (!ok) std::cerr << "messages: " << messages.texts.size() << "\n";
        return ok;
    }));
}

// Links around the picked folder: the renamer goes where a link leads inside the
// picked folder's real path and nowhere else. Every case has the same tree; the
// picked folder Music holds Rock (a song), Deep/Er/Est (a song three levels down,
// which only a link brings within reach) and top.mp3; Elsewhere and Musical lie
// beside it.
struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // where the link stands: what it holds ("@" the test folder)
    const char* picked;
    std::vector<std::string> renamed;  // as they are named afterwards
    std::vector<std::string> kept;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

class RenamerLinkTest : public CoreFixture, public testing::WithParamInterface<LinkCase> {};

TEST_P(RenamerLinkTest, RenamesOnlyInsideThePickedFolder) {
    const LinkCase& c = GetParam();
    dir.WriteFile("Music/Rock/a.mp3", SongBytes(1));
    dir.WriteFile("Music/Deep/Er/Est/deep.mp3", SongBytes(4));
    dir.WriteFile("Music/top.mp3", SongBytes(5));
    dir.WriteFile("Elsewhere/x.mp3", SongBytes(2));
    dir.WriteFile("Elsewhere/Sub/y.mp3", SongBytes(3));
    dir.WriteFile("Musical/z.mp3", SongBytes(6));
    for (const auto& [where, target] : c.links) {
        const std::string held = target[0] == '@' ? dir / target.substr(1) : target;
        ASSERT_EQ(symlink(held.c_str(), (dir / where).c_str()), 0) << where;
    }
    RenameFolderTree(dir / c.picked + "/-", table, messages);
    for (const std::string& file : c.renamed) EXPECT_TRUE(FileExists(dir / file)) << file;
    for (const std::string& file : c.kept) EXPECT_TRUE(FileExists(dir / file)) << file;
    EXPECT_EQ(messages.texts, std::vector<std::string>{});
}

const std::vector<std::string> kOutside{"Elsewhere/x.mp3", "Elsewhere/Sub/y.mp3", "Musical/z.mp3"};
const std::vector<std::string> kInside{"Music/Rock/01_a.mp3", "Music/05_top.mp3"};

INSTANTIATE_TEST_SUITE_P(
    Links, RenamerLinkTest,
    testing::Values(
        LinkCase{"NoLinks", {}, "Music", kInside, {"Music/Deep/Er/Est/deep.mp3"}},
        LinkCase{"RelativeLinkOutOfTheTop", {{"Music/Shared", "../Elsewhere"}}, "Music", kInside, kOutside},
        LinkCase{"AbsoluteLinkOutAtTheLastLevel", {{"Music/Rock/Out", "@Elsewhere"}}, "Music", kInside, kOutside},
        LinkCase{"LinkToAFolderWhoseNameBeginsLikeThePickedOne", {{"Music/Near", "../Musical"}}, "Music", kInside,
                 kOutside},
        LinkCase{"LinkToAFolderInside", {{"Music/Alias", "Deep/Er/Est"}}, "Music",
                 {"Music/Rock/01_a.mp3", "Music/Deep/Er/Est/04_deep.mp3"}, kOutside},
        LinkCase{"LinkOutAndBackIn", {{"Music/Back", "../Music/Deep/Er/Est"}}, "Music",
                 {"Music/Deep/Er/Est/04_deep.mp3"}, kOutside},
        LinkCase{"PickedFolderIsALink", {{"Picked", "Music"}, {"Music/Alias", "@Music/Deep/Er/Est"}}, "Picked",
                 {"Music/Rock/01_a.mp3", "Music/05_top.mp3", "Music/Deep/Er/Est/04_deep.mp3"}, kOutside},
        LinkCase{"PickedFolderIsALinkWithALinkOut", {{"Picked", "@Music"}, {"Music/Shared", "../Elsewhere"}},
                 "Picked", kInside, kOutside},
        LinkCase{"LinksInALoop",
                 {{"Music/Again", "."}, {"Music/Rock/Up", ".."}, {"Music/Deep/Er/Top", "../.."}, {"Music/Deep/Self", "."}},
                 "Music", kInside, {"Music/Deep/Er/Est/deep.mp3"}},
        LinkCase{"LinkToASongElsewhereIsRenamedItself", {{"Music/Rock/b.mp3", "../../Elsewhere/x.mp3"}}, "Music",
                 {"Music/Rock/01_a.mp3", "Music/Rock/02_b.mp3"}, kOutside}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.what); });

// An album whose path reaches the renamed folder through a link is the same folder's album.
TEST_F(RenamerPosixTest, AlbumsReachingTheFolderThroughALinkTakeTheNewNames) {
    dir.WriteFile("Music/Rock/Song.mp3", SongBytes(7));
    ASSERT_EQ(symlink("Music", (dir / "Linked").c_str()), 0);
    AddAlbum("Linked_Rock", dir / "Linked/Rock/", {{"Song.mp3", 2}});
    AddAlbum("Rock", dir / "Music//Rock/", {{"Song.mp3", 2}});
    AddAlbum("Backslashes", dir / "Music\\Rock\\", {{"Song.mp3", 2}});  // on POSIX a name, no folder of it
    RenameFolderTree(dir / "Music/-", table, messages);
    EXPECT_EQ(Songs(0), std::vector<std::string>{"07_Song.mp3"});
    EXPECT_EQ(Songs(1), std::vector<std::string>{"07_Song.mp3"});
    EXPECT_EQ(Songs(2), std::vector<std::string>{"Song.mp3"});
}

// Hidden names and the "._" companions are no songs, and hidden folders are not walked.
TEST_F(RenamerPosixTest, HiddenNamesArePassedOver) {
    dir.WriteFile("R/.Song.mp3", SongBytes(1));
    dir.WriteFile("R/._Song.mp3", SongBytes(2));
    dir.WriteFile("R/.Hidden/a.mp3", SongBytes(3));
    dir.WriteFile("R/S/.T/b.mp3", SongBytes(4));
    dir.WriteFile("R/S/c.mp3", SongBytes(5));
    RenameFolderTree(dir / "R/-", table, messages);
    EXPECT_EQ(SortedNames(dir / "R"), (std::vector<std::string>{".Hidden", ".Song.mp3", "._Song.mp3", "S"}));
    EXPECT_EQ(SortedNames(dir / "R/.Hidden"), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(SortedNames(dir / "R/S/.T"), std::vector<std::string>{"b.mp3"});
    EXPECT_EQ(SortedNames(dir / "R/S"), (std::vector<std::string>{".T", "05_c.mp3"}));
    EXPECT_TRUE(messages.texts.empty());
}

using RenamerHiddenNamePosixTest = HiddenNameTrees;

// On Linux a song whose name begins with "." keeps it, and no hidden folder is walked.
TEST_F(RenamerHiddenNamePosixTest, HiddenNamesKeepTheirNames) {
    const HiddenNameCase cases[] = {
        {".Song.mp3", {"R/.Song.mp3"}},
        {"S/.Song.mp3", {"R/S/.Song.mp3"}},
        {"S/T/.Song.mp3", {"R/S/T/.Song.mp3"}},
        {".hidden/Song.mp3", {"R/.hidden/Song.mp3"}},
        {"S/.git/Song.mp3", {"R/S/.git/Song.mp3"}},
        {"S./T./Song.mp3", {"R/S./T./05_Song.mp3"}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(RenamedOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

// The rule is for the names a folder lists: a hidden folder the user picks is renamed in.
TEST_F(RenamerPosixTest, AHiddenFolderPickedItselfIsRenamedIn) {
    dir.WriteFile(".music/Song.mp3", SongBytes(5));
    RenameFolderTree(dir / ".music/-", table, messages);
    EXPECT_EQ(SortedNames(dir / ".music"), std::vector<std::string>{"05_Song.mp3"});
}

}  // namespace
