/*
 * Drives the view's first draw against settings and files put into a temporary folder, and checks
 * what start-up loaded, selected, reported and remembered. The inputs must be in place before
 * OnDraw, because that draw clears g_bFirstDraw and later draws load nothing. A test that needs
 * another start sets the flag back to 1.
 */
#include <unistd.h>

#include "app/Globals.hpp"
#include "support/ViewFixture.hpp"

namespace {

class StartupTest : public ViewFixture {
protected:
    std::string Library() {
        dir.WriteFile("Music/Rock/1.mp3");
        return dir / "Music";
    }
    // FLAGS=1 marks the album as selected, which is why a test that loads this file expects row 0
    // among the selected items.
    std::string SelectionFile() {
        return dir.WriteFile("last.cfg", "Trackloom Config\nPATH=/x/\nNAME=From Config\nFLAGS=1\nNEXT\n");
    }
};

TEST_F(StartupTest, FirstRunLoadsNothing) {
    view->OnDraw();
    EXPECT_EQ(view->m_nAlbums, 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(g_bFirstDraw, 0);
}

TEST_F(StartupTest, LastConfigIsLoadedUnlessItBeginsWithHash) {
    WriteSetting("Last Config", "#" + SelectionFile());
    view->OnDraw();
    EXPECT_EQ(view->m_nAlbums, 0);

    // The draw above used up the flag, so without this the next one would load nothing.
    g_bFirstDraw = 1;
    WriteSetting("Last Config", SelectionFile());
    view->OnDraw();
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t From Config"});
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    view->OnDraw();  // only the first draw loads
    EXPECT_EQ(view->m_nAlbums, 1);
}

TEST_F(StartupTest, EmptyOrMissingLastConfigIsReportedAndKept) {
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
    // The folder is the first line without its line end. The file wins over Last Config, so no
    // album named From Config appears.
    g_szStartupFile = dir.WriteFile("start.txt", Library() + "\r\nignored second line\r\n");
    view->OnDraw();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Music_Rock"});
    EXPECT_EQ(Setting("Last Config"), dir / "last.cfg");
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_EQ(Setting("AddFilesPath"), "");
}

TEST_F(StartupTest, OneLineCommandLineFileWithoutLineEndNamesTheWholeFolder) {
    g_szStartupFile = dir.WriteFile("start.txt", Library());
    view->OnDraw();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Music_Rock"});
}

TEST_F(StartupTest, UnreadableCommandLineFiles) {
    g_szStartupFile = dir / "missing.txt";
    view->OnDraw();
    g_bFirstDraw = 1;
    g_szStartupFile = dir.WriteFile("empty.txt", "");
    view->OnDraw();
    g_bFirstDraw = 1;
    g_szStartupFile = dir.WriteFile("huge.txt");  // gigabytes without a line end
    // Growing the file this way makes it read as zero bytes, 40 * 2^30 = 42949672960 of them,
    // without writing them. The cast comes before the shift because 40 << 30 overflows a 32-bit
    // int.
    ASSERT_EQ(truncate(g_szStartupFile.c_str(), off_t{40} << 30), 0);
    view->OnDraw();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Can't open " + dir / "missing.txt for read",
                                                       "Can't read " + dir / "empty.txt correctly",
                                                       "Can't read " + dir / "huge.txt correctly"}));
    EXPECT_EQ(view->m_nAlbums, 0);
}

// A path that is not UTF-8, remembered by a load, is loaded again at the next start.
TEST_F(StartupTest, ALastConfigThatIsNotUtf8LoadsAtTheNextStart) {
    // The byte F6 before an ASCII r is no valid UTF-8 sequence, so the setting has to bring back
    // the same bytes.
    const std::string path = dir.WriteFile("Bj\xf6rk.cfg", "Trackloom Config\nPATH=/x/\nNAME=Latin-1\nNEXT\n");
    view->LoadSelectionFile(path);
    RestartView();
    g_bFirstDraw = 1;
    view->OnDraw();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Latin-1"});
}

}  // namespace
