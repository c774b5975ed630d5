#pragma once

#include "album/Album.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/ListBox.hpp"

// Enables and disables the songs of one album: the selected rows are the enabled songs.
class CSongListDlg : public CDialog {
public:
    CSongListDlg();

    CAlbum* m_pAlbum = nullptr;  // not owned; set before DoModal
    CListBox m_listSongs;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notifyCode) override;

    void OnSelectAll();
    void OnUnselectAll();
};

// A row of the song list: the track with at least two digits, a tab, the name.
std::string SongRowText(int track, const std::string& name);
