/*
 * Checks where the player bridge is looked for, given the program's own path, with expectations
 * built from the platform's separator so that they hold whichever one it uses.
 */
#include "playlist/DefaultPlayerFolder.hpp"

#include <gtest/gtest.h>

#include "os/Separator.hpp"

namespace {

// Each part gets a separator in front, so {"usr", "bin"} gives "/usr/bin" where kSeparator is '/'.
std::string Path(std::initializer_list<const char*> parts) {
    std::string path;
    for (const char* part : parts) path += std::string(1, kSeparator) + part;
    return path;
}

// The installed bridge comes first, then the one beside a program in its build folder.
TEST(PlayerBridgeLookupTest, TheBridgeIsLookedForBesideTheProgram) {
    EXPECT_EQ(BridgeCandidates(Path({"usr", "bin", "trackloom"})),
              (std::vector<std::string>{Path({"usr", "share", "trackloom", "player-bridge"}),
                                        Path({"usr", "bin", "player-bridge"})}));
    EXPECT_EQ(BridgeCandidates(Path({"src", "build", "default", "trackloom"})),
              (std::vector<std::string>{Path({"src", "build", "share", "trackloom", "player-bridge"}),
                                        Path({"src", "build", "default", "player-bridge"})}));
}

}  // namespace
