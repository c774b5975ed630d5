// Rename Song Files with Track # Prefix: the folder picker, then the renamer's walk.

#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"
#include "tools/Renamer.hpp"
#include "winsys/WaitCursor.hpp"

void CTrackloomView::OnRenameSongFiles() {
    const std::optional<std::string> picked = PickMusicFolder("Add Track Number Prefix");
    if (!picked) return;
    CWaitCursor wait;
    RenameFolderTree(*picked);
    wait.Restore();
    RememberMusicFolder();  // also after a rename that stopped
}

void CTrackloomView::RenameFolderTree(const std::string& pickedPath) {
    MessageBoxes messages;
    // The list is not refreshed: its rows show no song names, and a refresh would
    // replace the selection made in it with the stored one.
    ::RenameFolderTree(pickedPath, m_table, messages);
}
