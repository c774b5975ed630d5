// The renamer where POSIX names and rights matter: hidden names, folders and
// songs nobody may read.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>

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
        RenameFolderTree(folder + "R/-", messages);
        chmod((folder + "R/Locked").c_str(), 0755);
        const std::vector<std::string> expected{"Can't open " + folder + "R/Open//secret.mp3"};
        const bool ok = FileExists(folder + "R/Locked/a.mp3") && FileExists(folder + "R/Open/02_b.mp3") &&
                        FileExists(folder + "R/Open/00_secret.mp3") && messages.texts == expected;
        if (!ok) std::cerr << "messages: " << messages.texts.size() << "\n";
        return ok;
    }));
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
    RenameFolderTree(dir / ".music/-", messages);
    EXPECT_EQ(SortedNames(dir / ".music"), std::vector<std::string>{"05_Song.mp3"});
}

}  // namespace
