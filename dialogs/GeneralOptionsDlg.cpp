#include "dialogs/GeneralOptionsDlg.hpp"

#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"

CGeneralOptionsDlg::CGeneralOptionsDlg() : CDialog(IDD_GENERAL_OPTIONS) {}

void CGeneralOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_READ_TRACK_NUMBERS, m_bReadTrackNumbers);
    DDX_Text(pDX, IDC_ALBUM_PREFIX, m_strAlbumPrefix);
}

void CTrackloomView::OnGeneralOptions() {
    CGeneralOptionsDlg dialog;
    dialog.m_bReadTrackNumbers = m_bReadTrackNumbers;
    dialog.m_strAlbumPrefix = m_strAlbumPrefix;
    if (dialog.DoModal() != IDOK) return;
    m_bReadTrackNumbers = dialog.m_bReadTrackNumbers;
    m_strAlbumPrefix = dialog.m_strAlbumPrefix;
}
