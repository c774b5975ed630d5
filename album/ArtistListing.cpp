#include "album/ArtistListing.hpp"

#include "album/PathUtil.hpp"
#include "os/ListedFolder.hpp"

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

ArtistListing ListArtist(const std::string& path, bool readTracks, int albumsLeft,
                         const std::function<void(std::size_t operations)>& afterAlbumFolder) {
    ArtistListing artist;
    ++artist.operations;
    const std::optional<ListedFolder> folder = ListedFolder::Open(path);
    if (!folder) return artist;
    artist.entries = folder->List("*");
    if (!artist.entries) return artist;
    // Albums start as the scan starts them: a sub-folder's where it is listed,
    // the folder's own at its first song; once the table is full, none.
    int started = 0;
    bool ownAlbum = false;
    for (const FindEntry& entry : *artist.entries) {
        if (!UsableEntry(entry)) continue;
        if (entry.isFolder) {
            if (started >= albumsLeft) continue;
            ++started;
            artist.albums.push_back(ListAlbumFolder(folder->OpenSub(entry.name), readTracks, artist.operations));
            if (afterAlbumFolder) afterAlbumFolder(artist.operations);
        } else if (IsSongEntry(entry)) {
            if (!ownAlbum) {
                if (started >= albumsLeft) continue;
                ownAlbum = true;
                ++started;
            }
            if (!readTracks) continue;
            artist.tracks.push_back(ReadTrackTags(*folder, entry.name));
            ++artist.operations;
        }
    }
    return artist;
}
