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

}  // namespace
