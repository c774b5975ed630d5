#pragma once

#include <optional>
#include <string>

#include "winsys/Dialog.hpp"
#include "winsys/Edit.hpp"

// Shows the help text in a read-only, wrapping text box.
class CHelpDlg : public CDialog {
public:
    CHelpDlg();

    CEdit m_editText;
    std::optional<std::string> m_pszText;  // the converted text until OnInitDialog shows it

    void SetHelpText(const char* text);
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
