#pragma once

#include "res/Resource.hpp"
#include "winsys/Dialog.hpp"

// The program's icon and version line.
class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
