// The commands that open a dialog: the Song List of an album, General Options,
// the Path Selector and General Help.

#include "album/AlbumOrder.hpp"
#include "app/TrackloomView.hpp"
#include "dialogs/GeneralOptionsDlg.hpp"
#include "dialogs/HelpDlg.hpp"
#include "dialogs/PathSelectorDlg.hpp"
#include "dialogs/SongListDlg.hpp"
#include "playlist/DefaultPlayerFolder.hpp"
#include "res/Resource.hpp"
#include "res/Templates.hpp"
#include "winsys/WinApp.hpp"

void CTrackloomView::OnDblclkAlbumList() {
    const int row = m_listAlbums.GetCaretIndex();
    if (row < 0 || row >= m_listAlbums.GetCount() || row >= static_cast<int>(g_albumOrder.size())) return;
    CAlbum& album = m_table.m_albums[g_albumOrder[row].nAlbum];

    // The dialog edits a copy; only the flags come back, and only on OK.
    CAlbum copy;
    copy.m_ppszSongs = album.m_ppszSongs;
    copy.m_pSongInfo = album.m_pSongInfo;
    copy.m_nSongs = album.m_nSongs;
    CSongListDlg dialog;
    dialog.m_pAlbum = &copy;
    if (dialog.DoModal() != IDOK) return;

    for (int i = 0; i < copy.m_nSongs; ++i) album.SetSongFlags(i, copy.GetSongFlags(i));
    const bool anyEnabled = album.CountEnabledSongs() > 0;
    const char* marker = anyEnabled && album.HasDisabledSong() ? "p\t" : "\t";
    m_listAlbums.DeleteString(row);
    m_listAlbums.InsertString(row, AlbumRowText(marker, album.m_pszName));
    m_listAlbums.SetSel(row, anyEnabled);
    m_listAlbums.SetCaretIndex(row);  // the keyboard goes on from the row just edited
}

void CTrackloomView::OnGeneralOptions() {
    CGeneralOptionsDlg dialog;
    dialog.m_bReadTrackNumbers = m_bReadTrackNumbers;
    dialog.m_strAlbumPrefix = m_strAlbumPrefix;
    if (dialog.DoModal() != IDOK) return;
    m_bReadTrackNumbers = dialog.m_bReadTrackNumbers;
    m_strAlbumPrefix = dialog.m_strAlbumPrefix;
}

void CTrackloomView::OnSetPlayerPath() {
    CPathSelectorDlg dialog;
    dialog.m_strPath = m_strPlayerPath;
    dialog.m_nPlayer = m_nPlayerId;
    if (dialog.DoModal() != IDOK) return;
    m_strPlayerPath = PlayerFolderOfSetting(dialog.m_strPath);  // on Linux a cleared field means the default
    m_nPlayerId = dialog.m_nPlayer;
    AfxGetApp()->WriteProfileString(kProfileSection, "MM_Path", dialog.m_strPath);  // the text as entered
    AfxGetApp()->WriteProfileInt(kProfileSection, "Player_id", m_nPlayerId);
}

void CTrackloomView::OnGeneralHelp() {
    CHelpDlg dialog;
    dialog.SetHelpText(kGeneralHelpText);
    dialog.DoModal();
}
