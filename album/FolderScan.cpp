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
    int StartAlbum(std::string name, std::string path);
    int AlbumsLeft() const { return static_cast<int>(m_table.m_albums.size()) - m_table.m_nAlbums; }
    void ScanSubfolder(const std::string& top, const std::string& sub, ArtistListing listing);
    // The album of the artist's sub-folder `folder` of those listed.
    void ScanSubSubfolder(const std::string& subPath, const std::string& sub, ArtistListing& listing,
                          std::size_t folder);
    // Gives a sub-folder's album its songs and shows their messages.
    void AddAlbumSongs(int slot, ScannedSongs& songs);

    AlbumTable& m_table;
    const ScanSettings& m_settings;
    ScanTracks m_tracks;
    bool m_limitReached = false;  // after it, no artist folder adds anything
};

// The music folder's entries, listed as FindFiles lists them (through the
// listed folder, which on POSIX reads the entries in large blocks).
std::optional<std::vector<FindEntry>> ListTopFolder(const std::string& top) {
    const std::optional<ListedFolder> folder = ListedFolder::Open(top);
    return folder ? folder->List("*") : std::nullopt;
}

std::vector<std::string> ArtistNames(const std::vector<FindEntry>& entries) {
    std::vector<std::string> names;
    for (const FindEntry& e : entries)
        if (e.isFolder && UsableEntry(e)) names.push_back(e.name);
    return names;
}

void FolderScan::Run(const std::string& path) {
    const std::string top = DropLastCharacter(path);
    const auto entries = HasLineBreak(top) ? std::nullopt : ListTopFolder(top);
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
}

int FolderScan::StartAlbum(std::string name, std::string path) {
    if (m_table.Full()) {
        m_tracks.AlbumLimitReached();
        m_limitReached = true;
        return -1;
    }
    CAlbum& album = m_table.AppendAlbum();
    album.m_bSelected = 0;
    album.SetName(std::move(name));
    album.SetPath(std::move(path));
    return m_table.m_nAlbums - 1;
}

// The albums of an artist folder in the order the listing meets them: each
// sub-folder's where it is listed, the folder's own at its first song, which
// takes all of its songs; the messages of its songs' reads come between the
// albums as their songs were listed.
void FolderScan::ScanSubfolder(const std::string& top, const std::string& sub, ArtistListing listing) {
    if (!listing.listed) return;

    const std::string subPath = top + sub + kSeparator;
    std::size_t nextFolder = 0;
    const auto albumsUpTo = [&](std::size_t end) {
        for (; nextFolder < end; ++nextFolder) ScanSubSubfolder(subPath, sub, listing, nextFolder);
    };
    ScannedSongs& own = listing.ownSongs;
    if (!listing.foldersBefore.empty()) {
        albumsUpTo(listing.foldersBefore.front());
        const int slot = StartAlbum(m_settings.albumPrefix + NamePartOfPath(subPath), subPath);
        if (slot >= 0) {
            // The reader reads the songs of every album the table takes; should it
            // ever not have, they are read here.
            if (m_tracks.ReadTracks() && !listing.ownRead) ReadSongsByPath(subPath, own);
            m_tracks.TakeSongs(slot, own);
            for (const SongMessage& message : own.messages) {
                albumsUpTo(listing.foldersBefore[message.song]);
                m_tracks.Show(message.text);
            }
        }
    }
    albumsUpTo(listing.folders.size());
}

void FolderScan::ScanSubSubfolder(const std::string& subPath, const std::string& sub, ArtistListing& listing,
                                  std::size_t folder) {
    if (folder < listing.albums.size()) {
        AlbumFolderListing& listed = listing.albums[folder];
        std::string name = m_settings.albumPrefix.empty() ? std::move(listed.name) : m_settings.albumPrefix + listed.name;
        const int album = StartAlbum(std::move(name), std::move(listed.path));
        if (album >= 0) AddAlbumSongs(album, listed.songs);
        return;
    }
    // The reader lists every album folder the table can take, in order; should
    // it ever have stopped short of this one, it is listed here.
    const std::string& folderName = listing.folders[folder];
    std::string name;
    name.reserve(m_settings.albumPrefix.size() + sub.size() + 1 + folderName.size());
    name.append(m_settings.albumPrefix).append(sub).append("_").append(folderName);
    const std::string path = subPath + folderName + kSeparator;
    const int album = StartAlbum(std::move(name), path);
    if (album < 0) return;
    std::size_t operations = 0;
    AlbumFolderListing listedHere = ListAlbumFolder(path, ListedFolder::Open(path), m_tracks.ReadTracks(), operations);
    AddAlbumSongs(album, listedHere.songs);
}

void FolderScan::AddAlbumSongs(int slot, ScannedSongs& songs) {
    m_tracks.TakeSongs(slot, songs);
    for (const SongMessage& message : songs.messages) m_tracks.Show(message.text);
}

}  // namespace

void ScanMusicDirectory(AlbumTable& table, const std::string& path, const ScanSettings& settings,
                        MessageSink& messages) {
    FolderScan(table, settings, messages).Run(path);
}
