/*
 * One exchange serves both directions: it fills the two controls from the members and reads them
 * back.
 */
#include "dialogs/GeneralOptionsDlg.hpp"

#include "res/Resource.hpp"

CGeneralOptionsDlg::CGeneralOptionsDlg() : CDialog(IDD_GENERAL_OPTIONS) {}

void CGeneralOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_READ_TRACK_NUMBERS, m_bReadTrackNumbers);
    DDX_Text(pDX, IDC_ALBUM_PREFIX, m_strAlbumPrefix);
}
