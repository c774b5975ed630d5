// The settings in the file Linux keeps them in, written at once and read as a user edited them.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "os/Process.hpp"
#include "support/SavedEnvironment.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/WinApp.hpp"

namespace {

using SettingsPosixTest = ViewFixture;

TEST_F(SettingsPosixTest, ValuesWrittenAreReadByTheNextView) {
    CWinApp* app = AfxGetApp();
    app->WriteProfileString("General", "MM_Path", "/opt/player/");
    app->WriteProfileInt("General", "Player_id", 0);
    app->WriteProfileString("General", "AddFilesPath", "/music");
    // Written at once, to the file the platform keeps for the user.
    EXPECT_EQ(Setting("MM_Path"), "/opt/player/");
    EXPECT_TRUE(FileExists(SettingsPath()));
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, "/opt/player/");
    EXPECT_EQ(view->m_nPlayerId, 0);
    EXPECT_EQ(view->m_szMusicDir, "/music");
    EXPECT_EQ(app->GetProfileString("General", "Last Config", "#"), "#");
}

// A relative XDG_CONFIG_HOME counts for nothing, as the XDG rules say: the
// settings go to ~/.config, never into a folder under the current one.
TEST_F(SettingsPosixTest, ARelativeXdgConfigHomeIsIgnored) {
    const std::string home = std::getenv("HOME");
    const std::string settings = home + "/.config/Wrenfold/Trackloom.conf";
    {
        SavedEnvironment saved{"XDG_CONFIG_HOME"};
        setenv("XDG_CONFIG_HOME", "config", 1);
        EXPECT_TRUE(AfxGetApp()->WriteProfileString("General", "MM_Path", "/opt/player/"));
        EXPECT_EQ(AfxGetApp()->GetProfileString("General", "MM_Path", ""), "/opt/player/");
    }
    EXPECT_NE(ReadFileBytes(settings).find("MM_Path=/opt/player/"), std::string::npos);
    EXPECT_EQ(EntriesIn(CurrentFolder()), 0);
    std::filesystem::remove_all(home + "/.config");
}

TEST_F(SettingsPosixTest, AHandEditedValueWithACommaReadsAsWritten) {
    WriteSetting("AddFilesPath", "/old");  // the file and its folder exist
    std::ofstream(SettingsPath(), std::ios::trunc) << "[%General]\nMM_Path=/opt/My Player, v2/\nAddFilesPath=/music\n";
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, "/opt/My Player, v2/");
    EXPECT_EQ(view->m_szMusicDir, "/music");
}

// A value with a hidden NUL ("\0" in the file) ends at it: the player folder is
// the one the text shows, never a name that reaches on to another file.
TEST_F(SettingsPosixTest, AValueEndsAtItsFirstNul) {
    WriteSetting("AddFilesPath", "/old");  // the file and its folder exist
    std::ofstream(SettingsPath(), std::ios::trunc)
        << "[%General]\nMM_Path=/v/player\\0/../victim.txt\nAddFilesPath=\"/music\\0x\"\n"
        << "Last%20Config=@ByteArray(/sel/a.cfg\\0/etc/passwd)\n";
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, "/v/player");
    EXPECT_EQ(view->m_szMusicDir, "/music");
    EXPECT_EQ(AfxGetApp()->GetProfileString("General", "Last Config", "#"), "/sel/a.cfg");
}

// Watches a FIFO from another thread: whenever some reader has it open (or waits in
// its open), a write end opened without blocking succeeds, and closing it lets that
// reader go on. So the test sees any open of the FIFO and never hangs on one.
class FifoWatch {
public:
    explicit FifoWatch(std::string path) : m_path(std::move(path)), m_thread([this] { Run(); }) {}
    ~FifoWatch() {
        m_stop = true;
        m_thread.join();
    }
    bool SawAReader() const { return m_sawReader; }

private:
    void Run() {
        while (!m_stop) {
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_sawReader = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_sawReader{false};
    std::thread m_thread;
};

// A FIFO in place of the settings file is never opened: the defaults hold, and a
// write is dropped without touching it.
TEST_F(SettingsPosixTest, ASettingsFileThatIsNoRegularFileIsNeverOpened) {
    std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
    ASSERT_EQ(mkfifo(SettingsPath().c_str(), 0600), 0);
    {
        FifoWatch watch(SettingsPath());
        RestartView();
        CWinApp* app = AfxGetApp();
        EXPECT_EQ(view->m_strPlayerPath, OwnPlayerFolderOfTheTests());  // the default, as without settings
        EXPECT_EQ(view->m_nPlayerId, 1);
        EXPECT_EQ(app->GetProfileString("General", "Last Config", "#"), "#");
        EXPECT_FALSE(app->WriteProfileString("General", "MM_Path", "/opt/player/"));
        EXPECT_FALSE(app->WriteProfileInt("General", "Player_id", 0));
        EXPECT_FALSE(watch.SawAReader());
    }
    struct stat st {};
    ASSERT_EQ(lstat(SettingsPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
