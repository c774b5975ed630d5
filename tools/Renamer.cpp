// Rename Song Files with Track # Prefix: "Song.mp3" with track 7 becomes "07_Song.mp3".

#include <cctype>
#include <cstdio>

#include "album/PathUtil.hpp"
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/FileOps.hpp"
#include "winsys/FolderSearch.hpp"
#include "winsys/MessageText.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/WaitCursor.hpp"
#include "winsys/WinApp.hpp"

namespace {

constexpr int kGoOn = 0;
constexpr int kStop = -1;

// Puts a value back when the scope ends, on every way out.
class RestoreOnExit {
public:
    explicit RestoreOnExit(int& value) : m_value(value), m_saved(value) {}
    ~RestoreOnExit() { m_value = m_saved; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    int& m_value;
    int m_saved;
};

bool BeginsWithTwoDigits(const std::string& name) {
    return name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1]));
}

std::string TrackPrefix(int track) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", track);
    return prefix;
}

const std::vector<FindEntry> kNoEntries;

}  // namespace

void CTrackloomView::OnRenameSongFiles() {
    CFolderPicker picker;
    picker.m_title = "Add Track Number Prefix";
    picker.m_initialDir = m_szMusicDir;
    if (picker.DoModal() != IDOK) return;

    const std::string picked = picker.GetPathName();
    std::string folder = picked;
    m_szMusicDir = CutAtLastSeparator(folder);
    CWaitCursor wait;
    RenameFolderTree(picked);
    wait.Restore();
    AfxGetApp()->WriteProfileString(kProfileSection, "AddFilesPath", m_szMusicDir);
}

void CTrackloomView::RenameFolderTree(const std::string& pickedPath) {
    const std::string root = DropLastCharacter(pickedPath);
    // Each listing is taken whole before any rename, so a renamed file is never met twice.
    for (const FindEntry& entry : FindFiles(root + "*").value_or(kNoEntries)) {
        if (!entry.isFolder) {
            if (PrefixTrackNumber(entry.name, root) == kStop) return;
            continue;
        }
        const std::string sub = root + entry.name + kSeparator;
        for (const FindEntry& e : FindFiles(sub + "*").value_or(kNoEntries)) {
            if (!e.isFolder) {
                if (PrefixTrackNumber(e.name, sub) == kStop) return;
                continue;
            }
            const std::string leaf = sub + e.name + kSeparator;
            for (const FindEntry& match : FindFiles(leaf + "*.mp3").value_or(kNoEntries))
                if (PrefixTrackNumber(match.name, leaf) == kStop) return;
        }
    }
}

int CTrackloomView::PrefixTrackNumber(const std::string& fileName, const std::string& folder) {
    RestoreOnExit restore(m_bReadTrackNumbers);
    m_bReadTrackNumbers = 1;
    if (!IsSongFileName(fileName)) return kGoOn;

    const int track = ReadTrackNumber(folder, fileName, 0);
    const std::string oldPath = folder + fileName;
    const std::string newPath = folder + TrackPrefix(track) + fileName;
    if (BeginsWithTwoDigits(fileName)) return kGoOn;
    if (RenameNoReplace(oldPath, newPath)) return kGoOn;
    AfxMessageBox(FormatMessageText("Can't rename %s\nRenaming stopped", oldPath));
    return kStop;
}
