// The view's first draw: the caption, then the start-up content, once.

#include <fstream>

#include "app/Globals.hpp"
#include "app/TrackloomView.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/MessageText.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/TextFile.hpp"
#include "winsys/WinApp.hpp"

void CTrackloomView::OnDraw() {
    if (g_bFirstDraw == 0) return;
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText("Trackloom");
    g_bFirstDraw = 0;
    LoadStartupContent();
}

void CTrackloomView::LoadStartupContent() {
    BeginAlbumCommand();
    if (!g_szStartupFile.empty()) {
        // The command-line file's first line names a music folder to scan.
        std::ifstream in;
        if (!OpenInputFile(in, g_szStartupFile, std::ios::in | std::ios::binary)) {
            AfxMessageBox(FormatMessageText("Can't open %s for read", g_szStartupFile));
            return;
        }
        TextLineReader lines(in);
        std::string_view line;
        const bool read = lines.Next(line) == LineRead::Line;
        const std::string folder(line);
        in.close();
        if (!read) {
            AfxMessageBox(FormatMessageText("Can't read %s correctly", g_szStartupFile));
            return;
        }
        ScanMusicDirectory(folder + "/-");
        return;
    }
    const std::string lastConfig = AfxGetApp()->GetProfileString(kProfileSection, "Last Config", "#");
    if (lastConfig.empty() || lastConfig[0] != '#') LoadSelectionFile(lastConfig);
}
