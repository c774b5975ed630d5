#include "album/FolderScan.hpp"

#include <memory>
#include <optional>
#include <vector>

#include "album/ArtistReader.hpp"
#include "album/PathUtil.hpp"
#include "album/ScanTracks.hpp"
#include "os/FolderSearch.hpp"
#include "os/ListedFolder.hpp"

namespace {

const std::vector<FindEntry> kNoEntries;

// Walks the music folder's own listing here and takes its artist folders,
// listed and read, from an ArtistReader in the same order: the albums, songs and
// messages are those of listing and reading one folder after another.
class FolderScan {
public:
    FolderScan(AlbumTable& table, const ScanSettings& settings, MessageSink& messages)
        : m_table(table), m_settings(settings), m_tracks(table, settings.readTrackNumbers, messages) {}

    void Run(const std::string& path);

private:
    // The slot of the new album, or -1 when the table is full.
    int StartAlbum(const std::string& name, const std::string& path);
    int AlbumsLeft() const { return static_cast<int>(m_table.m_albums.size()) - m_table.m_nAlbums; }
    void ScanSubfolder(const std::string& top, const std::string& sub, const ArtistListing& listing);
    // Takes the next of `listed` when the album starts.
    void ScanSubSubfolder(const std::string& subPath, const std::string& sub, const std::string& folder,
                          const std::vector<AlbumFolderListing>& listed, std::size_t& nextListed);

    AlbumTable& m_table;
    const ScanSettings& m_settings;
    ScanTracks m_tracks;
    bool m_limitReached = false;  // after it, no artist folder adds anything
};

std::vector<std::string> ArtistNames(const std::vector<FindEntry>& entries) {
    std::vector<std::string> names;
    for (const FindEntry& e : entries)
        if (e.isFolder && UsableEntry(e)) names.push_back(e.name);
    return names;
}

void FolderScan::Run(const std::string& path) {
    const std::string top = DropLastCharacter(path);
    const auto entries = HasLineBreak(top) ? std::nullopt : FindFiles(top + "*");
    const std::vector<FindEntry>& topEntries = entries ? *entries : kNoEntries;
    const std::unique_ptr<ArtistReader> artists = MakeArtistReader(top, ArtistNames(topEntries), m_settings, AlbumsLeft());
    std::size_t nextArtist = 0;
    int topAlbum = -1;
    int topSongs = 0;
    for (const FindEntry& e : topEntries) {
        if (!UsableEntry(e)) continue;
        if (e.isFolder) {
            // Once the table is full and said so, an artist folder adds nothing: it is not listed.
            if (m_limitReached) continue;
            artists->AlbumsLeft(AlbumsLeft());
            ScanSubfolder(top, e.name, artists->Take(nextArtist++));
        } else if (IsSongEntry(e)) {
            if (topAlbum < 0 && (topAlbum = StartAlbum(m_settings.albumPrefix + NamePartOfPath(top), top)) < 0)
                continue;
            m_tracks.AddSong(topAlbum, top, e.name, ++topSongs);
        }
    }
    m_tracks.Finish();
}

int FolderScan::StartAlbum(const std::string& name, const std::string& path) {
    if (m_table.Full()) {
        m_tracks.AlbumLimitReached();
        m_limitReached = true;
        return -1;
    }
    CAlbum& album = m_table.AppendAlbum();
    album.m_bSelected = 0;
    album.SetName(name);
    album.SetPath(path);
    return m_table.m_nAlbums - 1;
}

void FolderScan::ScanSubfolder(const std::string& top, const std::string& sub, const ArtistListing& listing) {
    if (!listing.entries) return;

    const std::string subPath = top + sub + kSeparator;
    std::size_t nextAlbum = 0;
    std::size_t nextTrack = 0;
    int subAlbum = -1;
    int track = 1;  // counts on across the sub-subfolder albums made in between
    for (const FindEntry& f : *listing.entries) {
        if (!UsableEntry(f)) continue;
        if (f.isFolder) {
            ScanSubSubfolder(subPath, sub, f.name, listing.albums, nextAlbum);
        } else if (IsSongEntry(f)) {
            if (subAlbum < 0 &&
                (subAlbum = StartAlbum(m_settings.albumPrefix + NamePartOfPath(subPath), subPath)) < 0)
                continue;
            const TrackTagsRead* read = nextTrack < listing.tracks.size() ? &listing.tracks[nextTrack++] : nullptr;
            m_tracks.AddSong(subAlbum, subPath, f.name, track++, read);
        }
    }
    if (subAlbum >= 0) m_tracks.SortWhenRead(subAlbum);
}

void FolderScan::ScanSubSubfolder(const std::string& subPath, const std::string& sub, const std::string& folder,
                                  const std::vector<AlbumFolderListing>& listed, std::size_t& nextListed) {
    const std::string path = subPath + folder + kSeparator;
    const int album = StartAlbum(m_settings.albumPrefix + sub + "_" + folder, path);
    if (album < 0) return;
    // The reader lists every album folder the table can take, in order; should
    // it ever have stopped short of this one, it is listed here.
    std::size_t operations = 0;
    const bool wasListed = nextListed < listed.size();
    const AlbumFolderListing listedHere =
        wasListed ? AlbumFolderListing{}
                  : ListAlbumFolder(ListedFolder::Open(path), m_settings.readTrackNumbers, operations);
    const AlbumFolderListing& songs = wasListed ? listed[nextListed++] : listedHere;
    int k = 0;
    std::size_t nextTrack = 0;
    for (const FindEntry& song : songs.songs ? *songs.songs : kNoEntries) {
        if (!UsableEntry(song)) continue;
        const TrackTagsRead* read = nextTrack < songs.tracks.size() ? &songs.tracks[nextTrack++] : nullptr;
        m_tracks.AddSong(album, path, song.name, ++k, read);
    }
    m_tracks.SortWhenRead(album);
}

}  // namespace

void ScanMusicDirectory(AlbumTable& table, const std::string& path, const ScanSettings& settings,
                        MessageSink& messages) {
    FolderScan(table, settings, messages).Run(path);
}
