#include "album/ArtistListing.hpp"

#include "album/PathUtil.hpp"
#include "album/SongOrder.hpp"
#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"

bool UsableEntry(const FindEntry& entry) { return !HasLineBreak(entry.name); }

bool IsSongEntry(const FindEntry& entry) { return !entry.isFolder && IsSongFileName(entry.name); }

namespace {

// A song at the end of `songs`, its place (from 1) its default track.
void AddListedSong(ScannedSongs& songs, FindEntry& entry) {
    songs.listedAsFiles = songs.listedAsFiles && entry.isFile;
    songs.names.push_back(std::move(entry.name));
    songs.infos.push_back(SongInfo{1, static_cast<int>(songs.names.size())});
}

// Reads every song of `songs` with `read(name)`, in listing order, as the scan
// would one after another: a track the tags give replaces the default, a
// failed read keeps it and leaves its message. Then orders them by track.
template <typename Read>
void ReadAndOrder(const std::string& folderPath, ScannedSongs& songs, Read read) {
    for (std::size_t s = 0; s < songs.names.size(); ++s) {
        const TrackTagsRead result = read(songs.names[s]);
        if (result.status != TrackTagsRead::Ok)  // only then the path: a message needs it
            songs.messages.push_back(
                SongMessage{s, *TrackReadMessage(result, TrackFilePath(folderPath, songs.names[s]))});
        songs.infos[s].track = TrackOrDefault(result, songs.infos[s].track);
    }
    // The scratch of the sort is the thread's own, kept: ordering costs no allocation for it.
    thread_local std::vector<SongOrderEntry> scratch;
    OrderSongsByTrack(songs.names, songs.infos, scratch);
}

// Album folder `album` of the plan gets the album's name, but for the prefix.
void NameAlbum(ArtistPlan& plan, std::size_t album) {
    const std::string& folder = plan.albumFolders[album];
    std::string& name = plan.listing.albums[album].name;
    name.reserve(plan.artist.size() + 1 + folder.size());
    name.append(plan.artist).append("_").append(folder);
}

}  // namespace

void ReadSongsByPath(const std::string& path, ScannedSongs& songs) {
    ReadAndOrder(path, songs, [&](const std::string& name) { return ReadTrackTags(TrackFilePath(path, name)); });
}

AlbumFolderListing ListAlbumFolder(std::string path, const std::optional<ListedFolder>& folder, bool readTracks,
                                   std::size_t& operations) {
    AlbumFolderListing album{std::move(path), {}, {}};
    ++operations;
    if (!folder) return album;
    std::optional<std::vector<FindEntry>> listed = folder->List("*.mp3");
    if (!listed) return album;
    ScannedSongs& songs = album.songs;
    songs.names.reserve(listed->size());
    songs.infos.reserve(listed->size());
    for (FindEntry& song : *listed)
        if (UsableEntry(song)) AddListedSong(songs, song);
    if (!readTracks) return album;
    ReadAndOrder(album.path, songs,
                 [&](const std::string& name) { return ReadTrackTags(*folder, name, songs.listedAsFiles); });
    operations += songs.names.size();
    return album;
}

ArtistPlan PlanArtist(const std::string& top, const std::string& artist, bool readTracks, int albumsLeft) {
    ArtistPlan plan;
    ArtistListing& listing = plan.listing;
    ++listing.operations;
    plan.artist = artist;
    plan.folder = ListedFolder::Open(top + artist + kSeparator);
    if (!plan.folder) return plan;
    std::optional<std::vector<FindEntry>> entries = plan.folder->List("*");
    if (!entries) return plan;
    listing.listed = true;
    // Albums start as the scan starts them: a sub-folder's where it is listed,
    // the folder's own at its first song; once the table is full, none.
    int started = 0;
    for (FindEntry& entry : *entries) {
        if (!UsableEntry(entry)) continue;
        if (entry.isFolder) {
            if (started < albumsLeft) {
                ++started;
                plan.albumFolders.push_back(entry.name);
            }
            listing.folders.push_back(std::move(entry.name));
        } else if (IsSongEntry(entry)) {
            if (listing.foldersBefore.empty() && started < albumsLeft) {
                ++started;
                plan.readOwnSongs = readTracks;
            }
            listing.foldersBefore.push_back(listing.folders.size());
            AddListedSong(listing.ownSongs, entry);
        }
    }
    listing.albums.resize(plan.albumFolders.size());
    return plan;
}

std::size_t ListPlannedAlbum(ArtistPlan& plan, std::size_t album, bool readTracks) {
    std::size_t operations = 0;
    const std::string& name = plan.albumFolders[album];
    plan.listing.albums[album] =
        ListAlbumFolder(plan.folder->Path() + name + kSeparator, plan.folder->OpenSub(name), readTracks, operations);
    NameAlbum(plan, album);
    return operations;
}

std::size_t ListPlannedAlbumByPath(ArtistPlan& plan, std::size_t album, bool readTracks) {
    std::size_t operations = 0;
    std::string path = plan.folder->Path() + plan.albumFolders[album] + kSeparator;
    std::optional<ListedFolder> folder = ListedFolder::Open(path);
    plan.listing.albums[album] = ListAlbumFolder(std::move(path), folder, readTracks, operations);
    NameAlbum(plan, album);
    return operations;
}

std::size_t ReadOwnSongs(ArtistPlan& plan) {
    if (!plan.readOwnSongs) return 0;
    ScannedSongs& songs = plan.listing.ownSongs;
    const ListedFolder& folder = *plan.folder;
    ReadAndOrder(folder.Path(), songs,
                 [&](const std::string& name) { return ReadTrackTags(folder, name, songs.listedAsFiles); });
    plan.listing.ownRead = true;
    return songs.names.size();
}

ArtistListing ListArtist(const std::string& top, const std::string& artist, bool readTracks, int albumsLeft) {
    ArtistPlan plan = PlanArtist(top, artist, readTracks, albumsLeft);
    for (std::size_t album = 0; album < plan.albumFolders.size(); ++album)
        plan.listing.operations += ListPlannedAlbum(plan, album, readTracks);
    plan.listing.operations += ReadOwnSongs(plan);
    return std::move(plan.listing);
}
