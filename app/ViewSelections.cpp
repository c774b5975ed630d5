// Load Selections, Save Selections and the loading of one selection file.

#include "album/PathUtil.hpp"
#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "selection/SelectionFiles.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/OffWindowThread.hpp"
#include "winsys/WinApp.hpp"

namespace {
constexpr const char* kSelectionFilter = "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
}

void CTrackloomView::LoadSelectionFile(const std::string& path) {
    // The file may lie on a share that stops answering: its helper reads it, and it
    // is read away from the window. The helper starts first, while the list empties.
    BoundedWaitFile file(m_readPatience);
    file.Start(path);
    m_szConfigDir = FolderOfPath(path);
    m_listAlbums.ResetContent();
    KeptMessages found;
    bool loaded = false;
    RunOffWindowThread([&] { loaded = ::LoadSelectionFile(m_table, file, path, found); });
    MessageBoxes messages;
    found.ShowTo(messages);
    if (!loaded) return;
    RememberLastConfig(path);
    RefreshAlbumList();
}

void CTrackloomView::RememberLastConfig(const std::string& path) {
    CWinApp* app = AfxGetApp();
    if (!path.empty() && app->GetProfileString(kProfileSection, "Last Config", "") == path) return;
    app->WriteProfileString(kProfileSection, "Last Config", path);
}

void CTrackloomView::OnLoadSelections() {
    CFileDialog dialog(true, "", "", kSelectionFilter);
    dialog.m_initialDir = FolderToOpen(m_szConfigDir);
    dialog.m_title = "Load Selections";
    if (dialog.DoModal() != IDOK) return;
    LoadSelectionFile(dialog.GetPathName());
}

void CTrackloomView::OnSaveSelections() {
    StoreListSelection();
    CFileDialog dialog(false, "cfg", "", kSelectionFilter);
    dialog.m_initialDir = FolderToOpen(m_szConfigDir);
    dialog.m_title = "Save Selections";
    if (dialog.DoModal() != IDOK) return;

    const std::string path = dialog.GetPathName();
    m_szConfigDir = FolderOfPath(path);
    MessageBoxes messages;
    if (SaveSelectionFile(m_table, path, messages))
        RememberLastConfig(path);
}
