// Start-up files as Linux holds them: a sparse file of gigabytes without a line end, a Last Config
// whose bytes are no UTF-8.

#include "app/Globals.hpp"
#include "support/FaultMount.hpp"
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

// A Last Config on a disk that fails part-way: every start shows the message and goes on,
// and Last Config keeps naming the file (it was not written by the failed load).
TEST_F(StartupPosixTest, ALastConfigThatFailsToReadGivesTheMessageAtEveryStart) {
    std::string bytes = "Trackloom Config\r\n";
    for (int a = 0; bytes.size() < 60000; ++a)
        bytes += "PATH=/m/" + std::to_string(a) + "/\r\nNAME=album " + std::to_string(a) + "\r\nFLAGS=1\r\nNEXT\r\n";
    dir.WriteFile("source/last.cfg", bytes);
    const FaultMount mount(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::ReadError, 30000);
    if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    const std::string path = mount.Path("last.cfg");
    WriteSetting("Last Config", path);
    for (int start = 0; start < 2; ++start) {
        RestartView();
        g_bFirstDraw = 1;
        view->OnDraw();
        EXPECT_EQ(view->m_table.m_nAlbums, 0);
        EXPECT_TRUE(RowTexts().empty());
        EXPECT_EQ(Setting("Last Config"), path);
    }
    const std::string message = "Can't read " + path + " correctly";
    EXPECT_EQ(host.messages, (std::vector<std::string>{message, message}));
}

}  // namespace
