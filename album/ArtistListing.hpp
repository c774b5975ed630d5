#pragma once
// One artist folder of a scan (a folder in the music folder) as the scan needs
// it: its listing, the listings of its album folders and the tracks of their
// songs, gathered with each folder held open while its songs are read. The
// scan turns it into albums in its own order (album/FolderScan.cpp); a listing
// may come from another thread, as it touches nothing but the files.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "album/TrackNumber.hpp"
#include "os/FolderSearch.hpp"
#include "os/ListedFolder.hpp"

// A sub-folder of the artist folder, which makes an album of its own.
struct AlbumFolderListing {
    std::optional<std::vector<FindEntry>> songs;  // its "*.mp3" listing; nothing when it can't be listed
    std::vector<TrackTagsRead> tracks;             // reading on: one per usable song, in listing order
};

struct ArtistListing {
    std::optional<std::vector<FindEntry>> entries;  // nothing when the folder can't be listed
    std::vector<TrackTagsRead> tracks;              // reading on: one per song the folder's own album takes
    std::vector<AlbumFolderListing> albums;          // one per sub-folder that got an album, in listing order
    std::size_t operations = 0;                      // the listings and reads it took
};

// Whether the scan takes a listed entry at all: a name with a line break would
// corrupt the line-oriented playlist and selection files.
bool UsableEntry(const FindEntry& entry);
bool IsSongEntry(const FindEntry& entry);

// An artist folder listed, with what is left to do: the album folders to list
// and read and the folder's own songs to read. Its album folders may be
// listed by several threads at once, each into its own slot of listing.albums.
struct ArtistPlan {
    std::optional<ListedFolder> folder;    // nothing when it can't be opened
    ArtistListing listing;                 // albums: one empty slot per name in albumFolders
    std::vector<std::string> albumFolders;  // the sub-folders that get albums, in listing order
    std::vector<std::string> ownSongs;      // reading on: the songs of the folder's own album
};

// Lists the artist folder `path` (ending in a separator) and finds what the
// scan makes albums of while the table takes `albumsLeft` more: its sub-folders
// and, as long as their album is one of those, its own songs. A larger
// `albumsLeft` than the scan finds gives more than it uses, never less.
ArtistPlan PlanArtist(const std::string& path, bool readTracks, int albumsLeft);
// Lists album folder `album` of the plan into its slot and reads its songs (with
// `readTracks`); returns the listings and reads it took.
std::size_t ListPlannedAlbum(ArtistPlan& plan, std::size_t album, bool readTracks);
// The same, the album folder opened by its path rather than relative to the
// plan's open artist folder: for a thread other than the one that opened it.
std::size_t ListPlannedAlbumByPath(ArtistPlan& plan, std::size_t album, bool readTracks);
// Reads the plan's own songs; returns the reads.
std::size_t ReadOwnSongs(ArtistPlan& plan);

// All of it on the calling thread: the plan, its album folders in order, its own songs.
ArtistListing ListArtist(const std::string& path, bool readTracks, int albumsLeft);

// The sub-folder album of `folder` (nothing: it can't be opened): its listing
// and, with `readTracks`, its songs' tracks; adds the listings and reads to `operations`.
AlbumFolderListing ListAlbumFolder(const std::optional<ListedFolder>& folder, bool readTracks,
                                   std::size_t& operations);
