// The folder scan where Windows names differ: a leading "." hides nothing there.

#include "support/HiddenNameTrees.hpp"

namespace {

using FolderScanHiddenNameWinTest = HiddenNameTrees;

// Only the companions of other systems ("._") are passed over; a name that
// begins with "." is an ordinary Windows name.
TEST_F(FolderScanHiddenNameWinTest, DotNamesAreOrdinaryNames) {
    const HiddenNameCase cases[] = {
        {".hidden/Secret/1.mp3", {"M/.hidden/Secret/: 1.mp3"}},
        {"Artist/.git/HEAD", {"M/Artist/.git/:"}},
        {".song.mp3", {"M/: .song.mp3"}},
        {"Rock/.song.mp3", {"M/Rock/: .song.mp3"}},
        {"._Rock/1.mp3", {}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(ScanOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
