// Start-up files as Linux holds them: a sparse file of gigabytes without a line end, a Last Config
// whose bytes are no UTF-8.

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <memory>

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

// A Last Config on a share that never answers: while the start-up waits on it the
// window thread goes on with its events, under the wait cursor. Here the wait is
// long, and only the window thread's own timer ends it, by taking the share away
// once the read hangs in it: the read then fails, and the start-up says so and goes on.
TEST_F(StartupPosixTest, WhileALastConfigGetsNoAnswerTheWindowGoesOn) {
    dir.WriteFile("source/last.cfg", "Trackloom Config\r\nPATH=/m/\r\nNAME=never\r\nNEXT\r\n");
    auto mount = std::make_unique<FaultMount>(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::NoAnswer, 0);
    if (!mount->Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    const std::string path = mount->Path("last.cfg");
    WriteSetting("Last Config", path);
    RestartView();
    view->m_readPatience = std::chrono::seconds(30);  // only ends the test where the window thread never ran
    bool waitCursorWhileWaiting = false;
    QTimer unplug;
    QObject::connect(&unplug, &QTimer::timeout, [&] {
        if (!mount->ReadHangs()) return;
        waitCursorWhileWaiting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        mount.reset();
        unplug.stop();
    });
    unplug.start(10);
    g_bFirstDraw = 1;
    view->OnDraw();
    EXPECT_EQ(mount, nullptr);  // the timer ran while the start-up waited
    EXPECT_TRUE(waitCursorWhileWaiting);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read " + path + " correctly"});
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_EQ(Setting("Last Config"), path);
}

// Load on a share that never answers gives up after its patience, with the message.
TEST_F(StartupPosixTest, ALoadThatGetsNoAnswerGivesUpWithTheMessage) {
    dir.WriteFile("source/never.cfg", "Trackloom Config\r\nPATH=/m/\r\nNAME=never\r\nNEXT\r\n");
    const FaultMount mount(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::NoAnswer, 20);
    if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    AddAlbum("before", "/before/");
    view->RefreshAlbumList();
    view->m_readPatience = std::chrono::milliseconds(200);
    const std::string path = mount.Path("never.cfg");
    host.fileAnswers.push_back(path);
    view->OnLoadSelections();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read " + path + " correctly"});
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_EQ(Setting("Last Config"), "");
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
