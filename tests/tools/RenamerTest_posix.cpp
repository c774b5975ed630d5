// The renamer where POSIX rights matter: folders and songs nobody may read.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/CoreFixture.hpp"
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

}  // namespace
