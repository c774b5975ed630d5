// Load Selections, Save Selections and the loading of one selection file.

#include <fstream>

#include "album/PathUtil.hpp"
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "selection/SelectionFormat.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/MessageText.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/TextFile.hpp"
#include "winsys/WinApp.hpp"

namespace {
// Pairs of label and pattern separated by "|"; the "||" ends the list.
constexpr const char* kSelectionFilter = "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
}

void CTrackloomView::LoadSelectionFile(const std::string& path) {
    std::string folder = path;
    m_szConfigDir = CutAtLastSeparator(folder);
    // Clearing comes before the open, so a file that can't be opened leaves an empty table, not
    // the former albums.
    OnClearList();

    std::ifstream in;
    // Binary mode hands the CR LF line ends to the reader untranslated on every platform.
    if (!OpenInputFile(in, path, std::ios::in | std::ios::binary)) {
        AfxMessageBox(FormatMessageText("Can't open %s for read", path));
        return;
    }
    BeginAlbumCommand();
    const SelectionReadResult result = ReadSelectionFile(in, m_albums, m_nAlbums);
    in.close();
    if (result.lineTooLong) {
        // A line beyond any real selection file: nothing of the file is kept.
        OnClearList();
        AfxMessageBox(FormatMessageText("Can't read %s correctly", path));
        return;
    }
    // With no first line to read, ReadSelectionFile returns before it touches a slot, so the table
    // is still empty here.
    if (!result.readAnything) {
        AfxMessageBox(FormatMessageText("Can't read %s correctly", path));
        return;
    }
    // A wrong first line only warns: the lines after it have been applied and the albums stay.
    if (!result.headerOk) AfxMessageBox(FormatMessageText("%s is not in the correct format", path));
    if (result.albumLimitHit) ReportAlbumLimit();

    // The failed loads have returned by now, so the profile keeps naming the last file that was
    // read.
    AfxGetApp()->WriteProfileString(kProfileSection, "Last Config", path);
    RefreshAlbumList();
}

void CTrackloomView::OnLoadSelections() {
    CFileDialog dialog(true, "", "", kSelectionFilter);
    dialog.m_initialDir = m_szConfigDir;
    dialog.m_title = "Load Selections";
    if (dialog.DoModal() != IDOK) return;
    LoadSelectionFile(dialog.GetPathName());
}

void CTrackloomView::OnSaveSelections() {
    // FormatSelectionFile writes each album's m_bSelected, not the list's rows, so the rows are
    // stored first. This happens even when the dialog is then cancelled.
    StoreListSelection();
    CFileDialog dialog(false, "cfg", "", kSelectionFilter);
    dialog.m_initialDir = m_szConfigDir;
    dialog.m_title = "Save Selections";
    if (dialog.DoModal() != IDOK) return;

    const std::string path = dialog.GetPathName();
    std::string folder = path;
    // The folder is remembered before writing, so the next dialog starts there even after a failed
    // save.
    m_szConfigDir = CutAtLastSeparator(folder);
    switch (SaveFileSafely(path, FormatSelectionFile(m_albums, m_nAlbums))) {
        case SaveResult::OpenFailed: AfxMessageBox(FormatMessageText("Can't open %s for write", path)); return;
        case SaveResult::WriteFailed: AfxMessageBox(FormatMessageText("Can't write %s", path)); return;
        case SaveResult::Ok: break;
    }
    AfxGetApp()->WriteProfileString(kProfileSection, "Last Config", path);
}
