#include <QAbstractButton>
#include <QLineEdit>

#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/WinApp.hpp"

namespace {

class PathSelectorTest : public ViewFixture {
protected:
    static QLineEdit* PathEdit(CDialog& d) { return qobject_cast<QLineEdit*>(d.GetControl(IDC_PLAYER_PATH)); }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id); }
};

TEST_F(PathSelectorTest, CancelAfterARadioClickChangesNothing) {
    host.dialogHandlers.push_back([](CDialog& d) {
        qobject_cast<QAbstractButton*>(d.GetControl(IDC_WINDOWS_MEDIA_PLAYER))->click();
        PathEdit(d)->setText("/elsewhere/");
        d.OnCancel();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_nPlayerId, 1);
    EXPECT_EQ(view->m_strPlayerPath, OwnPlayerFolderOfTheTests());
    EXPECT_FALSE(FileExists(SettingsPath()));
}

// A player folder whose name no ANSI code page holds is shown, kept by OK and
// read back by the next view exactly, never rewritten as "?? player".
TEST_F(PathSelectorTest, AFolderOfAnyNameSurvivesOkAndTheNextStart) {
    const std::string folder = "C:\\\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB8 player\\";
    view->m_strPlayerPath = folder;
    std::string shown;
    host.dialogHandlers.push_back([&](CDialog& d) {
        shown = PathEdit(d)->text().toStdString();
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(shown, folder);
    EXPECT_EQ(view->m_strPlayerPath, folder);
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, folder);
}

TEST_F(PathSelectorTest, UnknownStoredIdShowsWindowsMediaPlayerButOkKeepsIt) {
    view->m_nPlayerId = 5;
    host.dialogHandlers.push_back([](CDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_WINDOWS_MEDIA_PLAYER));
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_nPlayerId, 5);
}

TEST_F(PathSelectorTest, BrowseShowsTheFolderWithItsSeparator) {
    host.pickerAnswers = {"/music/players/-", std::nullopt, "/music/players/other"};
    host.dialogHandlers.push_back([](CDialog& d) {
        d.OnCommand(IDC_BROWSE, BN_CLICKED);
        EXPECT_EQ(PathEdit(d)->text().toStdString(), "/music/players/");
        d.OnCommand(IDC_BROWSE, BN_CLICKED);  // cancelled: nothing changes
        EXPECT_EQ(PathEdit(d)->text().toStdString(), "/music/players/");
        d.OnCommand(IDC_BROWSE, BN_CLICKED);  // a name other than "-": only its last character goes
        EXPECT_EQ(PathEdit(d)->text().toStdString(), "/music/players/othe");
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(host.pickerRequests[0].title, "");
    EXPECT_EQ(host.pickerRequests[0].initialDir, "");
    EXPECT_EQ(view->m_strPlayerPath, "/music/players/othe");
}

// A folder whose name is no UTF-8 goes through the dialog's OK into the profile
// byte for byte, and comes back from it at the next start.
TEST_F(PathSelectorTest, OkKeepsTheBytesOfAFolderThatIsNoUtf8) {
    const std::string folder = "/music/Bj\xf6rk/";
    view->m_strPlayerPath = folder;
    host.dialogHandlers.push_back([](CDialog& d) { d.OnOK(); });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_strPlayerPath, folder);
    EXPECT_EQ(AfxGetApp()->GetProfileString(kProfileSection, "MM_Path", ""), folder);
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, folder);

    host.dialogHandlers.push_back([](CDialog& d) {
        PathEdit(d)->end(false);
        PathEdit(d)->insert("x/");  // an edit by the user: the text as shown, and typed
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_strPlayerPath, "/music/Bj\xef\xbf\xbdrk/x/");
}

}  // namespace
