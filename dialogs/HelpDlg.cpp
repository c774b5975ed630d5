/*
 * Converts the help text when it is set, keeps it until the dialog opens, then hands it to the
 * edit box and drops the copy.
 */
#include "dialogs/HelpDlg.hpp"

#include "res/HelpBoxText.hpp"
#include "res/Resource.hpp"
#include "res/Templates.hpp"

CHelpDlg::CHelpDlg() : CDialog(IDD_HELP) {}

void CHelpDlg::SetHelpText(const char* text) {
    // Null or empty text leaves nothing held, so the box opens empty.
    m_pszText.reset();
    if (!text || !*text) return;
    m_pszText = ConvertHelpText(text);
}

void CHelpDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_HELP_TEXT, m_editText); }

bool CHelpDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editText.SetWindowText(m_pszText.value_or(""));
    m_pszText.reset();
    return true;
}
