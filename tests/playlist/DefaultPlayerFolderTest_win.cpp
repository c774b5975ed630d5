#include <gtest/gtest.h>

#include "playlist/DefaultPlayerFolder.hpp"
#include "support/TempDir.hpp"

namespace {

// Windows keeps the folder MusicMatch Jukebox installs into, and a launch prepares nothing.
TEST(WindowsPlayerFolderTest, WindowsKeepsTheJukeboxFolder) {
    EXPECT_FALSE(OwnPlayerFolder());
    EXPECT_EQ(DefaultPlayerFolder(), "c:/Program Files/MusicMatch/MusicMatch Jukebox/");
    TempDir dir;
    const std::string folder = dir / "player/";
    PrepareDefaultPlayerFolder(folder, 1);
    EXPECT_FALSE(FileExists(folder));
}

}  // namespace
