/*
 * Lets the user pick a player by radio button and its folder by typing or browsing. OnCommand
 * routes the clicks: the radio buttons only change m_nPlayer, while OnBrowse changes the path and
 * the edit together.
 */
#include "dialogs/PathSelectorDlg.hpp"

#include "album/PathUtil.hpp"
#include "res/Resource.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/WinApp.hpp"

CPathSelectorDlg::CPathSelectorDlg() : CDialog(IDD_PATH_SELECTOR) {}

void CPathSelectorDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_PLAYER_PATH, m_strPath); }

bool CPathSelectorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Any m_nPlayer other than 1 checks the Windows Media Player button.
    CheckRadioButton(IDC_WINDOWS_MEDIA_PLAYER, IDC_MUSICMATCH_JUKEBOX,
                     m_nPlayer == 1 ? IDC_MUSICMATCH_JUKEBOX : IDC_WINDOWS_MEDIA_PLAYER);
    return true;
}

bool CPathSelectorDlg::OnCommand(int id, int notifyCode) {
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case IDC_BROWSE: OnBrowse(); return true;
            case IDC_WINDOWS_MEDIA_PLAYER: OnWindowsMediaPlayer(); return true;
            case IDC_MUSICMATCH_JUKEBOX: OnMusicMatchJukebox(); return true;
            default: break;
        }
    }
    return CDialog::OnCommand(id, notifyCode);
}

void CPathSelectorDlg::OnBrowse() {
    CFolderPicker picker;
    // A cancelled picker leaves the path and the edit as they were.
    if (picker.DoModal() != IDOK) return;
    UpdateData(true);
    m_strPath = DropLastCharacter(picker.GetPathName());
    // Without this the edit would keep the old text, and the next read of the controls would put
    // it back into m_strPath.
    UpdateData(false);
}
