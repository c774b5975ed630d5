// Start-up files as Linux holds them: a sparse file of gigabytes without a line end, a Last Config
// whose bytes are no UTF-8.

#include "app/Globals.hpp"
#include "support/ViewFixture.hpp"

namespace {

using StartupPosixTest = ViewFixture;

TEST_F(StartupPosixTest, UnreadableCommandLineFiles) {
    g_szStartupFile = dir / "missing.txt";
    view->OnDraw();
    g_bFirstDraw = 1;
    g_szStartupFile = dir.WriteFile("empty.txt", "");
    view->OnDraw();
    g_bFirstDraw = 1;
    g_szStartupFile = dir.WriteFile("huge.txt");  // gigabytes without a line end
    ASSERT_EQ(truncate(g_szStartupFile.c_str(), off_t{40} << 30), 0);
    view->OnDraw();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Can't open " + dir / "missing.txt for read",
                                                       "Can't read " + dir / "empty.txt correctly",
                                                       "Can't read " + dir / "huge.txt correctly"}));
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
}

// A path that is not UTF-8, remembered by a load, is loaded again at the next start.
TEST_F(StartupPosixTest, ALastConfigThatIsNotUtf8LoadsAtTheNextStart) {
    const std::string path = dir.WriteFile("Bj\xf6rk.cfg", "Trackloom Config\nPATH=/x/\nNAME=Latin-1\nNEXT\n");
    view->LoadSelectionFile(path);
    RestartView();
    g_bFirstDraw = 1;
    view->OnDraw();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"Latin-1"});
}

// The start-up's load of Last Config moves Load and Save to that file's folder, away from the
// current one.
TEST_F(StartupPosixTest, LoadAndSaveOpenInTheFolderOfTheLastConfigLoadedAtStartUp) {
    WriteSetting("Last Config", dir.WriteFile("sets/last.cfg", "Trackloom Config\nPATH=/x/\nNAME=Kept\nNEXT\n"));
    ASSERT_NE(view->m_szConfigDir, dir / "sets");
    view->OnDraw();
    host.fileAnswers = {std::nullopt, std::nullopt};
    view->OnLoadSelections();
    view->OnSaveSelections();
    ASSERT_EQ(host.fileRequests.size(), 2u);
    for (const FileDialogRequest& request : host.fileRequests) EXPECT_EQ(request.initialDir, dir / "sets") << request.title;
}

}  // namespace
