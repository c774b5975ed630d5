/*
 * Drives the view's player path command through the dialog it opens. A test queues a handler in
 * host.dialogHandlers and calls OnSetPlayerPath; the handler reads and edits the dialog's controls
 * and closes it with OnOK or OnCancel. The checks after the call look at the view's folder and
 * player id and at the settings file. Handlers and picker answers have to be queued before the
 * call, because the dialog runs inside it.
 */
#include <QAbstractButton>
#include <QLineEdit>

#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"

namespace {

class PathSelectorTest : public ViewFixture {
protected:
    // qobject_cast gives null for a control of another type, so IDC_PLAYER_PATH has to be a line
    // edit before the handlers can use the result.
    static QLineEdit* PathEdit(CDialog& d) { return qobject_cast<QLineEdit*>(d.GetControl(IDC_PLAYER_PATH)); }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id); }
};

TEST_F(PathSelectorTest, OkStoresFolderAndPlayerInThatOrder) {
    host.dialogHandlers.push_back([](CDialog& d) {
        EXPECT_EQ(PathEdit(d)->text().toStdString(), "c:/Program Files/MusicMatch/MusicMatch Jukebox/");
        EXPECT_TRUE(Checked(d, IDC_MUSICMATCH_JUKEBOX));
        EXPECT_FALSE(Checked(d, IDC_WINDOWS_MEDIA_PLAYER));
        qobject_cast<QAbstractButton*>(d.GetControl(IDC_WINDOWS_MEDIA_PLAYER))->click();
        PathEdit(d)->setText("/opt/players ");  // kept exactly, blank and all
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_strPlayerPath, "/opt/players ");
    EXPECT_EQ(view->m_nPlayerId, 0);
    EXPECT_EQ(Setting("MM_Path"), "/opt/players ");
    EXPECT_EQ(Setting("Player_id"), "0");
    // Looking settings up by key cannot show their order, so the raw file is searched and the
    // offset of MM_Path must be the smaller one.
    const std::string file = ReadFileBytes(SettingsPath());
    EXPECT_LT(file.find("MM_Path"), file.find("Player_id"));
}

TEST_F(PathSelectorTest, CancelAfterARadioClickChangesNothing) {
    host.dialogHandlers.push_back([](CDialog& d) {
        qobject_cast<QAbstractButton*>(d.GetControl(IDC_WINDOWS_MEDIA_PLAYER))->click();
        PathEdit(d)->setText("/elsewhere/");
        d.OnCancel();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_nPlayerId, 1);
    EXPECT_EQ(view->m_strPlayerPath, "c:/Program Files/MusicMatch/MusicMatch Jukebox/");
    // Not even a default value was written: opening and cancelling the dialog leaves no settings
    // file.
    EXPECT_FALSE(FileExists(SettingsPath()));
}

TEST_F(PathSelectorTest, UnknownStoredIdShowsWindowsMediaPlayerButOkKeepsIt) {
    // No button stands for 5. The dialog shows one as checked, but since nobody clicks it, OK must
    // hand back 5 and not the 0 of that button.
    view->m_nPlayerId = 5;
    host.dialogHandlers.push_back([](CDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_WINDOWS_MEDIA_PLAYER));
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(view->m_nPlayerId, 5);
}

TEST_F(PathSelectorTest, BrowseShowsTheFolderWithItsSeparator) {
    // Each Browse click takes the next answer, and nullopt is a cancelled picker. The dialog drops
    // the last character of the answer, so "/music/players/-" becomes "/music/players/".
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

}  // namespace
