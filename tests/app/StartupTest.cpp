/*
 * Drives the view's first draw, which decides what the program loads at start. A file in
 * g_szStartupFile names a music folder to scan and goes before the Last Config setting, which
 * names a selection file. Both must be in place before OnDraw is called. The draw sets
 * g_bFirstDraw to 0, so a test that plays a second start sets it back to 1.
 */
#include "app/Globals.hpp"
#include "support/ViewFixture.hpp"

namespace {

class StartupTest : public ViewFixture {
protected:
    // Makes a folder with one album, listed as Music_Rock after a scan, and returns its path
    // without a closing slash.
    std::string Library() {
        dir.WriteFile("Music/Rock/1.mp3");
        return dir / "Music";
    }
    std::string SelectionFile() {
        return dir.WriteFile("last.cfg", "Trackloom Config\nPATH=/x/\nNAME=From Config\nFLAGS=1\nNEXT\n");
    }
};

TEST_F(StartupTest, FirstRunLoadsNothing) {
    view->OnDraw();
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(g_bFirstDraw, 0);
}

TEST_F(StartupTest, LastConfigIsLoadedUnlessItBeginsWithHash) {
    std::string hidden = "#";  // built in steps: GCC 12 warns wrongly on "#" + a std::string for the mingw target
    hidden += SelectionFile();
    WriteSetting("Last Config", hidden);
    view->OnDraw();
    EXPECT_EQ(view->m_table.m_nAlbums, 0);

    g_bFirstDraw = 1;
    WriteSetting("Last Config", SelectionFile());
    view->OnDraw();
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t From Config"});
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    view->OnDraw();  // only the first draw loads
    EXPECT_EQ(view->m_table.m_nAlbums, 1);
}

TEST_F(StartupTest, EmptyOrMissingLastConfigIsReportedAndKept) {
    // A setting that is present but empty is not the same as none: the first run stays silent,
    // while this one tries to open an empty name, hence the two blanks in the first message.
    WriteSetting("Last Config", "");
    view->OnDraw();
    g_bFirstDraw = 1;
    WriteSetting("Last Config", dir / "gone.cfg");
    view->OnDraw();
    EXPECT_EQ(host.messages,
              (std::vector<std::string>{"Can't open  for read", "Can't open " + dir / "gone.cfg for read"}));
    EXPECT_EQ(Setting("Last Config"), dir / "gone.cfg");
}

TEST_F(StartupTest, CommandLineFileScansItsFolderAndLeavesLastConfig) {
    WriteSetting("Last Config", SelectionFile());
    const std::string before = view->m_szMusicDir;
    // Just the first line counts, without its \r\n. The album From Config must not appear, as the
    // scan takes the place of Last Config.
    g_szStartupFile = dir.WriteFile("start.txt", Library() + "\r\nignored second line\r\n");
    view->OnDraw();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Music_Rock"});
    EXPECT_EQ(Setting("Last Config"), dir / "last.cfg");
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_EQ(Setting("AddFilesPath"), "");
}

TEST_F(StartupTest, OneLineCommandLineFileWithoutLineEndNamesTheWholeFolder) {
    // With no line end to strip, the last letter must stay, or the scan would look for Musi.
    g_szStartupFile = dir.WriteFile("start.txt", Library());
    view->OnDraw();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Music_Rock"});
}

// The folder a command-line file names ends at a NUL: "Music\0/../Other" scans
// Music, nothing the hidden rest would reach.
TEST_F(StartupTest, TheCommandLineFilesFolderEndsAtItsFirstNul) {
    const std::string music = Library();
    dir.WriteFile("Other/Jazz/1.mp3");
    // The NUL is added as a std::string of one character, because a literal would end at it.
    // Followed to its end, the path would lead to Other and list the Jazz album.
    g_szStartupFile = dir.WriteFile("start.txt", music + std::string(1, '\0') + "/../Other\r\n");
    view->OnDraw();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Music_Rock"});
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
