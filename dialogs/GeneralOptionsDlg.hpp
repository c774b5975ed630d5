#pragma once

#include <string>

#include "winsys/Dialog.hpp"

// The two options of the next folder scan; they last until the program ends.
class CGeneralOptionsDlg : public CDialog {
public:
    CGeneralOptionsDlg();

    int m_bReadTrackNumbers = 0;
    std::string m_strAlbumPrefix;

    void DoDataExchange(CDataExchange* pDX) override;
};
