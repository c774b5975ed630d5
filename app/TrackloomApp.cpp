/*
 * Starts the windowed program and answers the About command. InitInstance sets the registry key,
 * registers how document, frame and view are made, reads the command line and opens a new
 * document, showing the window last. Commands other than About go to the base class.
 */
#include "app/TrackloomApp.hpp"

#include "app/Globals.hpp"
#include "app/MainFrame.hpp"
#include "app/TrackloomDoc.hpp"
#include "app/TrackloomView.hpp"
#include "dialogs/AboutDlg.hpp"
#include "res/Resource.hpp"
#include "winsys/Document.hpp"
#include "winsys/FrameWnd.hpp"

bool CTrackloomApp::InitInstance() {
    SetRegistryKey("Wrenfold");
    LoadStdProfileSettings(4);
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CTrackloomDoc>(); },
        [] { return std::make_unique<CMainFrame>(); }, [] { return std::make_unique<CTrackloomView>(); }));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Copied to a global because cmdInfo ends with this call.
    g_szStartupFile = cmdInfo.m_strFileName;
    // The named file only feeds the start-up scan; the program always starts with a new document.
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    // Has to succeed before m_pMainWnd is used below.
    if (!ProcessShellCommand(cmdInfo)) return false;
    m_pMainWnd->AddAccelerator("F1", ID_GENERAL_HELP);  // keyboard users reach the help

    m_pMainWnd->ShowWindow();
    m_pMainWnd->UpdateWindow();
    return true;
}

bool CTrackloomApp::OnCmdMsg(int id) {
    if (id == ID_APP_ABOUT) {
        OnAppAbout();
        return true;
    }
    return CWinApp::OnCmdMsg(id);
}

void CTrackloomApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
