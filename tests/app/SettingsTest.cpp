#include <unistd.h>

#include <fstream>

#include "support/ViewFixture.hpp"
#include "winsys/WinApp.hpp"

namespace {

using SettingsTest = ViewFixture;

TEST_F(SettingsTest, FirstRunUsesTheDefaults) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(view->m_strPlayerPath, "c:/Program Files/MusicMatch/MusicMatch Jukebox/");
    EXPECT_EQ(view->m_nPlayerId, 1);
    EXPECT_EQ(view->m_szMusicDir, cwd);
    EXPECT_EQ(view->m_szConfigDir, cwd);
    EXPECT_EQ(view->m_bReadTrackNumbers, 0);
    EXPECT_EQ(view->m_strAlbumPrefix, "");
}

TEST_F(SettingsTest, ValuesWrittenAreReadByTheNextView) {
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

TEST_F(SettingsTest, AnUnreadablePlayerIdGivesTheDefault) {
    WriteSetting("Player_id", "not a number");
    RestartView();
    EXPECT_EQ(view->m_nPlayerId, 1);
}

// Any bytes come back as written: a path that is not UTF-8, and a value with a comma.
TEST_F(SettingsTest, ValuesKeepTheirBytes) {
    CWinApp* app = AfxGetApp();
    const std::string latin1 = "/music/Bj\xf6rk/sel.cfg";
    const std::string comma = "/opt/My Player, v2/";
    app->WriteProfileString("General", "Last Config", latin1);
    app->WriteProfileString("General", "MM_Path", comma);
    EXPECT_EQ(app->GetProfileString("General", "Last Config", "#"), latin1);
    EXPECT_EQ(app->GetProfileString("General", "MM_Path", ""), comma);
}

TEST_F(SettingsTest, AHandEditedValueWithACommaReadsAsWritten) {
    WriteSetting("AddFilesPath", "/old");  // the file and its folder exist
    std::ofstream(SettingsPath(), std::ios::trunc) << "[%General]\nMM_Path=/opt/My Player, v2/\nAddFilesPath=/music\n";
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, "/opt/My Player, v2/");
    EXPECT_EQ(view->m_szMusicDir, "/music");
}

}  // namespace
