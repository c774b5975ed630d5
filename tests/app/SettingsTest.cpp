/*
 * Checks what the view takes from the settings when it starts, and that the profile functions
 * return strings byte for byte. A setting meant for the view is written first, and RestartView
 * then makes the view read it.
 */
#include <filesystem>

#include "support/ViewFixture.hpp"
#include "winsys/WinApp.hpp"

namespace {

using SettingsTest = ViewFixture;

TEST_F(SettingsTest, FirstRunUsesTheDefaults) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(view->m_strPlayerPath, OwnPlayerFolderOfTheTests());
    EXPECT_EQ(view->m_nPlayerId, 1);
    EXPECT_EQ(view->m_szMusicDir, cwd);
    EXPECT_EQ(view->m_szConfigDir, cwd);
    EXPECT_EQ(view->m_bReadTrackNumbers, 0);
    EXPECT_EQ(view->m_strAlbumPrefix, "");
}

TEST_F(SettingsTest, AnUnreadablePlayerIdGivesTheDefault) {
    // The text must give the default 1 and not 0, which is a player id that can be stored itself.
    WriteSetting("Player_id", "not a number");
    RestartView();
    EXPECT_EQ(view->m_nPlayerId, 1);
}

// Any bytes come back as written: a path that is not UTF-8, and a value with a comma.
TEST_F(SettingsTest, ValuesKeepTheirBytes) {
    CWinApp* app = AfxGetApp();
    // A lone \xf6 is a letter in Latin-1 but not valid UTF-8, so a conversion on the way would
    // change it.
    const std::string latin1 = "/music/Bj\xf6rk/sel.cfg";
    const std::string comma = "/opt/My Player, v2/";
    app->WriteProfileString("General", "Last Config", latin1);
    app->WriteProfileString("General", "MM_Path", comma);
    EXPECT_EQ(app->GetProfileString("General", "Last Config", "#"), latin1);
    EXPECT_EQ(app->GetProfileString("General", "MM_Path", ""), comma);
}

}  // namespace
