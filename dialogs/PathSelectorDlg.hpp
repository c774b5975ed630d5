#pragma once

#include <string>

#include "winsys/Dialog.hpp"

// Chooses the player and the folder that holds it.
class CPathSelectorDlg : public CDialog {
public:
    CPathSelectorDlg();

    std::string m_strPath;  // the player folder, shown in the edit
    int m_nPlayer = 0;      // set by the caller before DoModal

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;

    void OnBrowse();
    void OnWindowsMediaPlayer() { m_nPlayer = 0; }
    void OnMusicMatchJukebox() { m_nPlayer = 1; }
};
