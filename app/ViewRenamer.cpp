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
    ::RenameFolderTree(pickedPath, messages);
}
