#include "album/FolderScan.hpp"

#include <optional>
#include <vector>

#include "album/PathUtil.hpp"
#include "album/ScanTracks.hpp"
#include "os/FolderSearch.hpp"

namespace {

// A name with a line break would corrupt the line-oriented playlist and
// selection files, so the scan passes such entries over.
bool Usable(const FindEntry& entry) { return !HasLineBreak(entry.name); }

bool IsSongFile(const FindEntry& entry) { return !entry.isFolder && IsSongFileName(entry.name); }

const std::vector<FindEntry> kNoEntries;

class FolderScan {
public:
    FolderScan(AlbumTable& table, const ScanSettings& settings, MessageSink& messages)
        : m_table(table), m_prefix(settings.albumPrefix), m_tracks(table, settings, messages) {}

    void Run(const std::string& path);

private:
    // The slot of the new album, or -1 when the table is full.
    int StartAlbum(const std::string& name, const std::string& path);
    void ScanSubfolder(const std::string& top, const std::string& sub);
    void ScanSubSubfolder(const std::string& top, const std::string& sub, const std::string& folder);
    // The first folder from `from` on is listed ahead while the one before it is scanned.
    void ListNextFolderAhead(const std::string& top, const std::vector<FindEntry>& entries, size_t from);

    AlbumTable& m_table;
    const std::string& m_prefix;
    ScanTracks m_tracks;
};

void FolderScan::Run(const std::string& path) {
    const std::string top = DropLastCharacter(path);
    const auto entries = HasLineBreak(top) ? std::nullopt : FindFiles(top + "*");
    const std::vector<FindEntry>& topEntries = entries ? *entries : kNoEntries;
    int topAlbum = -1;
    int topSongs = 0;
    for (size_t i = 0; i < topEntries.size(); ++i) {
        const FindEntry& e = topEntries[i];
        if (!Usable(e)) continue;
        if (e.isFolder) {
            ListNextFolderAhead(top, topEntries, i + 1);
            ScanSubfolder(top, e.name);
        } else if (IsSongFile(e)) {
            if (topAlbum < 0 && (topAlbum = StartAlbum(m_prefix + NamePartOfPath(top), top)) < 0) continue;
            m_tracks.AddSong(topAlbum, top, e.name, ++topSongs);
        }
    }
    m_tracks.Finish();
}

int FolderScan::StartAlbum(const std::string& name, const std::string& path) {
    if (m_table.Full()) {
        m_tracks.AlbumLimitReached();
        return -1;
    }
    CAlbum& album = m_table.AppendAlbum();
    album.m_bSelected = 0;
    album.SetName(name);
    album.SetPath(path);
    return m_table.m_nAlbums - 1;
}

void FolderScan::ListNextFolderAhead(const std::string& top, const std::vector<FindEntry>& entries, size_t from) {
    for (size_t j = from; j < entries.size(); ++j) {
        if (entries[j].isFolder && Usable(entries[j])) {
            m_tracks.ListAhead(top + entries[j].name + kSeparator + "*");
            return;
        }
    }
}

void FolderScan::ScanSubfolder(const std::string& top, const std::string& sub) {
    const auto entries = FindFiles(top + sub + kSeparator + "*");
    if (!entries) return;

    const std::string subPath = top + sub + kSeparator;
    for (const FindEntry& f : *entries)
        if (f.isFolder && Usable(f)) m_tracks.ListAhead(subPath + f.name + kSeparator + "*.mp3");
    int subAlbum = -1;
    int track = 1;  // counts on across the sub-subfolder albums made in between
    for (const FindEntry& f : *entries) {
        if (!Usable(f)) continue;
        if (f.isFolder) {
            ScanSubSubfolder(top, sub, f.name);
        } else if (IsSongFile(f)) {
            if (subAlbum < 0 && (subAlbum = StartAlbum(m_prefix + NamePartOfPath(subPath), subPath)) < 0) continue;
            m_tracks.AddSong(subAlbum, subPath, f.name, track++);
        }
    }
    if (subAlbum >= 0) m_tracks.SortWhenRead(subAlbum);
}

void FolderScan::ScanSubSubfolder(const std::string& top, const std::string& sub, const std::string& folder) {
    const std::string path = top + sub + kSeparator + folder + kSeparator;
    const int album = StartAlbum(m_prefix + sub + "_" + folder, path);
    if (album < 0) return;
    int k = 0;
    for (const FindEntry& song : FindFiles(path + "*.mp3").value_or(kNoEntries))
        if (Usable(song)) m_tracks.AddSong(album, path, song.name, ++k);
    m_tracks.SortWhenRead(album);
}

}  // namespace

void ScanMusicDirectory(AlbumTable& table, const std::string& path, const ScanSettings& settings,
                        MessageSink& messages) {
    FolderScan(table, settings, messages).Run(path);
}
