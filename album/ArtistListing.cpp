#include "album/ArtistListing.hpp"

#include "album/PathUtil.hpp"
#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"

bool UsableEntry(const FindEntry& entry) { return !HasLineBreak(entry.name); }

bool IsSongEntry(const FindEntry& entry) { return !entry.isFolder && IsSongFileName(entry.name); }

AlbumFolderListing ListAlbumFolder(const std::optional<ListedFolder>& folder, bool readTracks,
                                   std::size_t& operations) {
    AlbumFolderListing album;
    ++operations;
    if (!folder) return album;
    album.songs = folder->List("*.mp3");
    if (!album.songs || !readTracks) return album;
    for (const FindEntry& song : *album.songs) {
        if (!UsableEntry(song)) continue;
        album.tracks.push_back(ReadTrackTags(*folder, song.name));
        ++operations;
    }
    return album;
}

ArtistPlan PlanArtist(const std::string& path, bool readTracks, int albumsLeft) {
    ArtistPlan plan;
    ++plan.listing.operations;
    plan.folder = ListedFolder::Open(path);
    if (!plan.folder) return plan;
    plan.listing.entries = plan.folder->List("*");
    if (!plan.listing.entries) return plan;
    // Albums start as the scan starts them: a sub-folder's where it is listed,
    // the folder's own at its first song; once the table is full, none.
    int started = 0;
    bool ownAlbum = false;
    for (const FindEntry& entry : *plan.listing.entries) {
        if (!UsableEntry(entry)) continue;
        if (entry.isFolder) {
            if (started >= albumsLeft) continue;
            ++started;
            plan.albumFolders.push_back(entry.name);
        } else if (IsSongEntry(entry)) {
            if (!ownAlbum) {
                if (started >= albumsLeft) continue;
                ownAlbum = true;
                ++started;
            }
            if (readTracks) plan.ownSongs.push_back(entry.name);
        }
    }
    plan.listing.albums.resize(plan.albumFolders.size());
    return plan;
}

std::size_t ListPlannedAlbum(ArtistPlan& plan, std::size_t album, bool readTracks) {
    std::size_t operations = 0;
    plan.listing.albums[album] = ListAlbumFolder(plan.folder->OpenSub(plan.albumFolders[album]), readTracks, operations);
    return operations;
}

std::size_t ListPlannedAlbumByPath(ArtistPlan& plan, std::size_t album, bool readTracks) {
    std::size_t operations = 0;
    const std::string path = plan.folder->Path() + plan.albumFolders[album] + kSeparator;
    plan.listing.albums[album] = ListAlbumFolder(ListedFolder::Open(path), readTracks, operations);
    return operations;
}

std::size_t ReadOwnSongs(ArtistPlan& plan) {
    for (const std::string& song : plan.ownSongs) plan.listing.tracks.push_back(ReadTrackTags(*plan.folder, song));
    return plan.ownSongs.size();
}

ArtistListing ListArtist(const std::string& path, bool readTracks, int albumsLeft) {
    ArtistPlan plan = PlanArtist(path, readTracks, albumsLeft);
    for (std::size_t album = 0; album < plan.albumFolders.size(); ++album)
        plan.listing.operations += ListPlannedAlbum(plan, album, readTracks);
    plan.listing.operations += ReadOwnSongs(plan);
    return std::move(plan.listing);
}
