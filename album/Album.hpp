#pragma once
// One album: a music folder and the song files that belong to it.

#include <string>
#include <utility>
#include <vector>

// Per-song data travelling with the song's file name.
struct SongInfo {
    int flags = 1;  // bit 0 set: the song is enabled for play; other bits are kept as they are
    int track = 0;  // sort key of SortSongsByTrack
};

inline bool IsSongEnabled(int flags) { return (flags & 1) != 0; }

// What an album owns, moved out of it whole.
struct AlbumContents {
    std::string name;
    std::string path;
    std::vector<std::string> songs;
    std::vector<SongInfo> infos;
};

// The record owns its texts and song arrays. An album read from a selection file
// without a NAME or PATH line has the empty text there.
class CAlbum {
public:
    CAlbum() = default;
    virtual ~CAlbum() = default;
    CAlbum(const CAlbum&) = delete;
    CAlbum& operator=(const CAlbum&) = delete;

    int m_bSelected = 0;  // any non-zero value counts as selected
    int m_nSongs = 0;     // always the length of both song arrays
    int m_nIter = 0;      // index of the song GetNextSong returns next
    std::string m_pszName;
    std::string m_pszPath;                 // ends in a path separator
    std::vector<std::string> m_ppszSongs;  // file names, without folder
    std::vector<SongInfo> m_pSongInfo;     // parallel to m_ppszSongs

    // Empties name, path and songs; the selected flag and the walk cursor stay.
    void FreeContents();
    // The same, handing over what it held rather than freeing it.
    AlbumContents MoveContents();
    // Takes over all seven members of `other`, which is left as after Detach.
    void TakeOver(CAlbum& other);
    // Resets all seven members; used once the contents have moved elsewhere.
    void Detach();

    // Each keeps its own copy of the text.
    void SetName(std::string name) { m_pszName = std::move(name); }
    void SetPath(std::string path) { m_pszPath = std::move(path); }
    void AddSong(std::string fileName, int track);
    // Takes over a whole song list: names and their infos, parallel.
    void TakeSongs(std::vector<std::string>&& fileNames, std::vector<SongInfo>&& infos);

    // The song walk. Both return nullptr when no song is left; the pointer is
    // valid until the album is next changed.
    const std::string* GetFirstSong();
    const std::string* GetNextSong();

    // Out-of-range indexes read as 0 / nullptr and are ignored by the setters.
    int GetSongFlags(int i) const;
    void SetSongFlags(int i, int flags);
    int GetSongTrack(int i) const;
    void SetSongTrack(int i, int track);
    const std::string* GetSongName(int i) const;
    void SetSongName(int i, const std::string& name);

    bool HasDisabledSong() const;
    int CountEnabledSongs() const;

private:
    bool InRange(int i) const { return i >= 0 && i < m_nSongs; }
};

// Puts the album's songs into ascending track order. Equal tracks keep their
// relative order; name, path and selected flag are unchanged; the walk cursor is 0.
void SortSongsByTrack(CAlbum& album);

struct SongOrderEntry;
// The same order for song lists outside an album (names and infos parallel),
// with `scratch` for the sort: a thread other than the window's brings its own.
void OrderSongsByTrack(std::vector<std::string>& songs, std::vector<SongInfo>& infos,
                       std::vector<SongOrderEntry>& scratch);
