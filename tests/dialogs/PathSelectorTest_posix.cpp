// The Path Selector's OK, as the Linux settings file records it.

#include <QAbstractButton>
#include <QLineEdit>
#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"

namespace {

class PathSelectorSettingsFileTest : public ViewFixture {
protected:
    static QLineEdit* PathEdit(CDialog& d) { return qobject_cast<QLineEdit*>(d.GetControl(IDC_PLAYER_PATH)); }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id); }
};

TEST_F(PathSelectorSettingsFileTest, OkStoresFolderAndPlayerInThatOrder) {
    host.dialogHandlers.push_back([](CDialog& d) {
        EXPECT_EQ(PathEdit(d)->text().toStdString(), OwnPlayerFolderOfTheTests());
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
    const std::string file = ReadFileBytes(SettingsPath());
    EXPECT_LT(file.find("MM_Path"), file.find("Player_id"));
}

// On Linux an empty folder is the program's own, as no value is: OK on a cleared
// field stores the text entered, and the view, the next start and the Path
// Selector show the program's own folder, the way back to it.
TEST_F(PathSelectorSettingsFileTest, OkOnAClearedFieldLeadsBackToTheProgramsOwnFolder) {
    view->m_strPlayerPath = "/opt/players/";
    host.dialogHandlers.push_back([](CDialog& d) {
        PathEdit(d)->clear();
        d.OnOK();
    });
    view->OnSetPlayerPath();
    EXPECT_NE(ReadFileBytes(SettingsPath()).find("MM_Path=\n"), std::string::npos);
    EXPECT_EQ(view->m_strPlayerPath, OwnPlayerFolderOfTheTests());
    RestartView();
    EXPECT_EQ(view->m_strPlayerPath, OwnPlayerFolderOfTheTests());
    std::string shown;
    host.dialogHandlers.push_back([&](CDialog& d) {
        shown = PathEdit(d)->text().toStdString();
        d.OnCancel();
    });
    view->OnSetPlayerPath();
    EXPECT_EQ(shown, OwnPlayerFolderOfTheTests());
}

}  // namespace
