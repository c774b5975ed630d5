#pragma once
// One artist folder of a scan (a folder in the music folder) as the scan needs
// it: its listing, the listings of its album folders and the tracks of their
// songs, gathered with each folder held open while its songs are read. The
// scan turns it into albums in its own order (album/FolderScan.cpp); a listing
// may come from another thread, as it touches nothing but the files.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "album/TrackNumber.hpp"
#include "os/FolderSearch.hpp"

class ListedFolder;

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

// Lists the artist folder `path` (ending in a separator) and reads (with
// `readTracks`) what the scan makes albums of while the table takes
// `albumsLeft` more: the sub-folders' listings and songs, and the folder's own
// songs, as long as their album is one of those. A larger `albumsLeft` than the
// scan finds gives more than it uses, never less. `afterAlbumFolder`, when
// given, is called with the operations so far after each album folder, so that
// a slow disk is seen before the whole artist folder is done.
ArtistListing ListArtist(const std::string& path, bool readTracks, int albumsLeft,
                         const std::function<void(std::size_t operations)>& afterAlbumFolder = {});

// The sub-folder album of `folder` (nothing: it can't be opened): its listing
// and, with `readTracks`, its songs' tracks; adds the listings and reads to `operations`.
AlbumFolderListing ListAlbumFolder(const std::optional<ListedFolder>& folder, bool readTracks,
                                   std::size_t& operations);
