// Add Music Directory: the music folder picker, then the scan of the chosen folder.

#include "album/PathUtil.hpp"
#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/WaitCursor.hpp"
#include "winsys/WinApp.hpp"

void CTrackloomView::OnAddMusicDirectory() {
    const std::optional<std::string> path = PickMusicFolder("Add Music");
    if (!path) return;
    // Called here and not in ScanMusicDirectory, because the start-up path makes this call itself
    // before it scans.
    BeginAlbumCommand();
    ScanMusicDirectory(*path);
    RememberMusicFolder();
}

// Returns the picked path, or nullopt on cancel, which leaves m_szMusicDir unchanged.
std::optional<std::string> CTrackloomView::PickMusicFolder(const char* title) {
    CFolderPicker picker;
    picker.m_title = title;
    picker.m_initialDir = m_szMusicDir;
    if (picker.DoModal() != IDOK) return std::nullopt;
    std::string path = picker.GetPathName();
    // Changes the member only, so the next picker starts there; callers save it with
    // RememberMusicFolder once their work is done.
    m_szMusicDir = FolderOfPath(path);
    return path;
}

void CTrackloomView::RememberMusicFolder() {
    AfxGetApp()->WriteProfileString(kProfileSection, "AddFilesPath", m_szMusicDir);
}

ScanSettings CTrackloomView::CurrentScanSettings() const {
    return ScanSettings{m_strAlbumPrefix, m_bReadTrackNumbers != 0, m_nReadThreads};
}

void CTrackloomView::ScanMusicDirectory(const std::string& path) {
    CWaitCursor wait;
    MessageBoxes messages;
    ::ScanMusicDirectory(m_table, path, CurrentScanSettings(), messages);
    // The wait ends once the scan returns, before the list is rebuilt from the table.
    wait.Restore();
    RefreshAlbumList();
}
