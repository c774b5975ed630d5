// The renamer where Windows names differ: a leading "." hides nothing there.

#include "support/HiddenNameTrees.hpp"

namespace {

using RenamerHiddenNameWinTest = HiddenNameTrees;

// Only the companions of other systems ("._") keep their names; a song or a
// folder whose name begins with "." is an ordinary Windows name.
TEST_F(RenamerHiddenNameWinTest, DotNamesAreOrdinaryNames) {
    const HiddenNameCase cases[] = {
        {".Song.mp3", {"R/05_.Song.mp3"}},
        {".hidden/Song.mp3", {"R/.hidden/05_Song.mp3"}},
        {"S/.git/Song.mp3", {"R/S/.git/05_Song.mp3"}},
        {"S/._Song.mp3", {"R/S/._Song.mp3"}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(RenamedOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
