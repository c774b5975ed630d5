// Add Music Directory: the walk of a music folder, two levels deep, into albums.

#include "album/PathUtil.hpp"
#include "album/ScanTracks.hpp"
#include "album/TrackByte.hpp"
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/FolderSearch.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/WaitCursor.hpp"
#include "winsys/WinApp.hpp"

namespace {

// A name with a line break would corrupt the line-oriented playlist and
// selection files, so the scan passes such entries over.
bool Usable(const FindEntry& entry) { return !HasLineBreak(entry.name); }

bool IsSongFile(const FindEntry& entry) { return !entry.isFolder && IsSongFileName(entry.name); }

// The first folder from `from` on is listed ahead while the one before it is scanned.
void ListNextFolderAhead(ScanTracks& tracks, const std::string& top, const std::vector<FindEntry>& entries,
                         size_t from) {
    for (size_t j = from; j < entries.size(); ++j) {
        if (entries[j].isFolder && Usable(entries[j])) {
            tracks.ListAhead(top + entries[j].name + kSeparator + "*");
            return;
        }
    }
}

}  // namespace

void CTrackloomView::OnAddMusicDirectory() {
    CFolderPicker picker;
    picker.m_title = "Add Music";
    picker.m_initialDir = m_szMusicDir;
    if (picker.DoModal() != IDOK) return;

    const std::string path = picker.GetPathName();
    std::string folder = path;
    m_szMusicDir = CutAtLastSeparator(folder);
    BeginAlbumCommand();
    ScanMusicDirectory(path);
    AfxGetApp()->WriteProfileString(kProfileSection, "AddFilesPath", m_szMusicDir);
}

void CTrackloomView::ScanMusicDirectory(const std::string& path) {
    const std::string top = DropLastCharacter(path);
    CWaitCursor wait;
    const auto entries = HasLineBreak(top) ? std::nullopt : FindFiles(top + "*");

    ScanTracks tracks(*this);
    int topAlbum = -1;
    int topSongs = 0;
    const std::vector<FindEntry> topEntries = entries.value_or(std::vector<FindEntry>{});
    for (size_t i = 0; i < topEntries.size(); ++i) {
        const FindEntry& e = topEntries[i];
        if (!Usable(e)) continue;
        if (e.isFolder) {
            ListNextFolderAhead(tracks, top, topEntries, i + 1);
            ScanSubfolder(tracks, top, e.name);
        } else if (IsSongFile(e)) {
            if (topAlbum < 0 && (topAlbum = StartAlbum(tracks, m_strAlbumPrefix + NamePartOfPath(top), top)) < 0)
                continue;
            tracks.AddSong(topAlbum, top, e.name, ++topSongs);
        }
    }
    tracks.Finish();
    wait.Restore();
    RefreshAlbumList();
}

int CTrackloomView::StartAlbum(ScanTracks& tracks, const std::string& name, const std::string& path) {
    if (AlbumTableFull()) {
        tracks.AlbumLimitReached();
        return -1;
    }
    CAlbum* album = AppendAlbum();
    album->m_bSelected = 0;
    album->SetName(name);
    album->SetPath(path);
    return m_nAlbums - 1;
}

void CTrackloomView::ScanSubfolder(ScanTracks& tracks, const std::string& top, const std::string& sub) {
    const auto entries = FindFiles(top + sub + kSeparator + "*");
    if (!entries) return;

    const std::string subPath = top + sub + kSeparator;
    for (const FindEntry& f : *entries)
        if (f.isFolder && Usable(f)) tracks.ListAhead(subPath + f.name + kSeparator + "*.mp3");
    int subAlbum = -1;
    int track = 1;  // counts on across the sub-subfolder albums made in between
    for (const FindEntry& f : *entries) {
        if (!Usable(f)) continue;
        if (f.isFolder) {
            ScanSubSubfolder(tracks, top, sub, f.name);
        } else if (IsSongFile(f)) {
            if (subAlbum < 0 &&
                (subAlbum = StartAlbum(tracks, m_strAlbumPrefix + NamePartOfPath(subPath), subPath)) < 0)
                continue;
            tracks.AddSong(subAlbum, subPath, f.name, track++);
        }
    }
    if (subAlbum >= 0) tracks.SortWhenRead(subAlbum);
}

void CTrackloomView::ScanSubSubfolder(ScanTracks& tracks, const std::string& top, const std::string& sub,
                                      const std::string& folder) {
    const std::string path = top + sub + kSeparator + folder + kSeparator;
    const int album = StartAlbum(tracks, m_strAlbumPrefix + sub + "_" + folder, path);
    if (album < 0) return;
    int k = 0;
    for (const FindEntry& song : FindFiles(path + "*.mp3").value_or(std::vector<FindEntry>{}))
        if (Usable(song)) tracks.AddSong(album, path, song.name, ++k);
    tracks.SortWhenRead(album);
}

int CTrackloomView::ReadTrackNumber(const std::string& folder, const std::string& fileName, int defaultTrack) {
    if (!m_bReadTrackNumbers) return defaultTrack;
    const std::string path = folder + kSeparator + fileName;
    const TrackByteResult result = ReadSecondLastByte(path);
    if (const auto message = TrackReadMessage(result, path)) AfxMessageBox(*message);
    return TrackFromByte(result, defaultTrack);
}
