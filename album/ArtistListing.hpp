#pragma once
// One artist folder of a scan (a folder in the music folder) as the scan needs
// it: the songs of each album it makes, listed, read and ordered as the album
// will hold them, gathered with each folder held open while its songs are read.
// The scan moves them into the table in its own order (album/FolderScan.cpp)
// and shows their messages there; a listing may come from another thread, as
// it touches nothing but the files.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "album/Album.hpp"
#include "album/TrackNumber.hpp"
#include "os/FolderSearch.hpp"
#include "os/ListedFolder.hpp"

// A failed read of a song, and the text the scan shows for it.
struct SongMessage {
    std::size_t song = 0;  // the song's place among its album's songs in listing order
    std::string text;
};

// The songs of one album: names and infos (parallel, in the album's order: by
// track once read and ordered, else in listing order with their places as
// tracks), and the messages of their reads in listing order.
struct ScannedSongs {
    std::vector<std::string> names;
    std::vector<SongInfo> infos;
    std::vector<SongMessage> messages;
    bool listedAsFiles = true;  // the listing showed every song a regular file (FindEntry::isFile)
};

// A sub-folder of the artist folder, which makes an album of its own.
struct AlbumFolderListing {
    std::string path;    // ends in a separator
    std::string name;    // the album's name but for the scan's prefix: the artist folder's, "_" and its own
    ScannedSongs songs;  // its "*.mp3" listing; none when it can't be listed
};

struct ArtistListing {
    bool listed = false;                     // false when the folder can't be listed
    std::vector<std::string> folders;        // its sub-folders, in listing order: each makes an album
    std::vector<AlbumFolderListing> albums;  // the first of those folders listed: as many as the table takes
    ScannedSongs ownSongs;                   // the folder's own album's songs
    std::vector<std::size_t> foldersBefore;  // per own song in listing order: the sub-folders listed before it
    bool ownRead = false;                    // reading on: ownSongs are read and ordered
    std::size_t operations = 0;              // the listings and reads it took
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
    std::string artist;                    // the artist folder's name
    ArtistListing listing;                 // albums: one empty slot per name in albumFolders
    std::vector<std::string> albumFolders;  // the sub-folders that get albums, in listing order
    bool readOwnSongs = false;             // reading on, and the folder's own album is one the table takes
};

// Lists the artist folder `artist` of the music folder `top` (which ends in a
// separator) and finds what the
// scan makes albums of while the table takes `albumsLeft` more: its sub-folders
// and, as long as their album is one of those, its own songs. A larger
// `albumsLeft` than the scan finds gives more than it uses, never less.
ArtistPlan PlanArtist(const std::string& top, const std::string& artist, bool readTracks, int albumsLeft);
// Lists album folder `album` of the plan into its slot and reads its songs (with
// `readTracks`); returns the listings and reads it took.
std::size_t ListPlannedAlbum(ArtistPlan& plan, std::size_t album, bool readTracks);
// The same, the album folder opened by its path rather than relative to the
// plan's open artist folder: for a thread other than the one that opened it.
std::size_t ListPlannedAlbumByPath(ArtistPlan& plan, std::size_t album, bool readTracks);
// Reads the plan's own songs where it should; returns the reads.
std::size_t ReadOwnSongs(ArtistPlan& plan);

// All of it on the calling thread: the plan, its album folders in order, its own songs.
ArtistListing ListArtist(const std::string& top, const std::string& artist, bool readTracks, int albumsLeft);

// The album folder at `path` (`folder`, nothing when it can't be opened): its
// listing and, with `readTracks`, its songs read and ordered; adds the listings
// and reads to `operations`.
AlbumFolderListing ListAlbumFolder(std::string path, const std::optional<ListedFolder>& folder, bool readTracks,
                                   std::size_t& operations);

// Reads the tracks of `songs` (in listing order, as listed) from the files of
// folder `path` one by one, keeps the messages of the failed reads, and puts
// the songs in track order: for songs whose folder was never opened here.
void ReadSongsByPath(const std::string& path, ScannedSongs& songs);
