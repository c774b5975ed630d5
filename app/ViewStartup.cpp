// The view's first draw: the caption, then the start-up content, once.

#include "app/Globals.hpp"
#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"
#include "selection/Startup.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/OffWindowThread.hpp"
#include "winsys/WinApp.hpp"

void CTrackloomView::OnDraw() {
    if (g_bFirstDraw == 0) return;
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText("Trackloom");
    g_bFirstDraw = 0;
    LoadStartupContent();
}

void CTrackloomView::LoadStartupContent() {
    if (!g_szOpenFile.empty()) {  // "--open FILE": as Load Selections loads it
        LoadSelectionFile(g_szOpenFile);
        return;
    }
    BeginAlbumCommand();
    MessageBoxes messages;
    const std::string lastConfig = g_szStartupFile.empty()
                                       ? AfxGetApp()->GetProfileString(kProfileSection, "Last Config", "#")
                                       : std::string();
    // The command-line file may lie on a share that stops answering: it is read away from the window.
    KeptMessages found;
    StartupWork work;
    RunOffWindowThread([&] { work = DecideStartupWork(g_szStartupFile, lastConfig, found, m_readPatience); });
    found.ShowTo(messages);
    switch (work.kind) {
        case StartupWork::ScanFolder: ScanMusicDirectory(work.path); break;
        case StartupWork::LoadSelections: LoadSelectionFile(work.path); break;
        case StartupWork::Nothing: break;
    }
}
