/*
 * Holds an album's songs as two parallel arrays, names and infos, with m_nSongs as their shared
 * length, and moves whole albums between objects without copying their texts. Emptying goes
 * through MoveContents, and TakeOver ends in Detach, so a given-up album keeps neither songs nor
 * selection. GetFirstSong and GetNextSong share the cursor m_nIter. Sorting rearranges both arrays
 * by one list of old positions, so a name stays with its info.
 */
#include "album/Album.hpp"

#include <algorithm>
#include <utility>

#include "album/SongOrder.hpp"

// The returned temporary is destroyed at the end of the statement, which frees the memory.
void CAlbum::FreeContents() { (void)MoveContents(); }

AlbumContents CAlbum::MoveContents() {
    // Their memory goes too (a scan hands each album texts and arrays of its
    // own): a string assigned an empty one would keep its buffer.
    AlbumContents contents{std::exchange(m_pszName, {}), std::exchange(m_pszPath, {}),
                           std::exchange(m_ppszSongs, {}), std::exchange(m_pSongInfo, {})};
    // The count is a separate member: left as it was, InRange would let indexes into the emptied
    // arrays through.
    m_nSongs = 0;
    return contents;
}

void CAlbum::TakeOver(CAlbum& other) {
    m_bSelected = other.m_bSelected;
    m_nSongs = other.m_nSongs;
    m_nIter = other.m_nIter;
    m_pszName = std::move(other.m_pszName);
    m_pszPath = std::move(other.m_pszPath);
    m_ppszSongs = std::move(other.m_ppszSongs);
    m_pSongInfo = std::move(other.m_pSongInfo);
    // Moving the strings and arrays leaves the other album's count, flag and cursor untouched, so
    // they are reset here.
    other.Detach();
}

void CAlbum::Detach() {
    m_bSelected = 0;
    m_nIter = 0;
    FreeContents();
}

void CAlbum::AddSong(std::string fileName, int track) {
    m_ppszSongs.push_back(std::move(fileName));
    m_pSongInfo.push_back(SongInfo{1, track});
    m_nSongs = static_cast<int>(m_ppszSongs.size());
}

const std::string* CAlbum::GetFirstSong() {
    m_nIter = 0;
    return GetNextSong();
}

const std::string* CAlbum::GetNextSong() {
    if (m_nIter >= m_nSongs) return nullptr;
    // With two songs the second call returns song 1 and leaves the cursor at 2; the next returns
    // nullptr.
    return &m_ppszSongs[m_nIter++];
}

int CAlbum::GetSongFlags(int i) const { return InRange(i) ? m_pSongInfo[i].flags : 0; }

void CAlbum::SetSongFlags(int i, int flags) {
    if (InRange(i)) m_pSongInfo[i].flags = flags;
}

int CAlbum::GetSongTrack(int i) const { return InRange(i) ? m_pSongInfo[i].track : 0; }

void CAlbum::SetSongTrack(int i, int track) {
    if (InRange(i)) m_pSongInfo[i].track = track;
}

const std::string* CAlbum::GetSongName(int i) const { return InRange(i) ? &m_ppszSongs[i] : nullptr; }

void CAlbum::SetSongName(int i, const std::string& name) {
    if (InRange(i)) m_ppszSongs[i] = name;
}

bool CAlbum::HasDisabledSong() const {
    return std::any_of(m_pSongInfo.begin(), m_pSongInfo.end(),
                       [](const SongInfo& s) { return !IsSongEnabled(s.flags); });
}

int CAlbum::CountEnabledSongs() const {
    return static_cast<int>(std::count_if(m_pSongInfo.begin(), m_pSongInfo.end(),
                                          [](const SongInfo& s) { return IsSongEnabled(s.flags); }));
}

void CAlbum::TakeSongs(std::vector<std::string>&& fileNames, std::vector<SongInfo>&& infos) {
    m_ppszSongs = std::move(fileNames);
    m_pSongInfo = std::move(infos);
    m_nSongs = static_cast<int>(m_ppszSongs.size());
}

void SortSongsByTrack(CAlbum& album) {
    // A position in the old order means nothing after sorting.
    album.m_nIter = 0;
    OrderSongsByTrack(album.m_ppszSongs, album.m_pSongInfo, g_songOrder);
}

void OrderSongsByTrack(std::vector<std::string>& songs, std::vector<SongInfo>& infos,
                       std::vector<SongOrderEntry>& scratch) {
    const auto byTrack = [](const SongInfo& a, const SongInfo& b) { return a.track < b.track; };
    // Equal neighbours count as sorted, so such lists return before anything is allocated or
    // moved.
    if (std::is_sorted(infos.begin(), infos.end(), byTrack)) return;
    const int n = static_cast<int>(infos.size());
    scratch.clear();
    // Tracks 3, 1, 2 give the pairs (3,0), (1,1), (2,2), which sort to old positions 1, 2, 0.
    for (int i = 0; i < n; ++i) scratch.push_back(SongOrderEntry{infos[i].track, i});
    std::stable_sort(scratch.begin(), scratch.end(),
                     [](const SongOrderEntry& a, const SongOrderEntry& b) { return a.nTrack < b.nTrack; });

    std::vector<std::string> ordered;
    std::vector<SongInfo> orderedInfos;
    ordered.reserve(n);
    orderedInfos.reserve(n);
    for (const SongOrderEntry& e : scratch) {
        // Each old position occurs once in scratch, so no name is moved from twice.
        ordered.push_back(std::move(songs[e.nSong]));
        orderedInfos.push_back(infos[e.nSong]);
    }
    songs = std::move(ordered);
    infos = std::move(orderedInfos);
    // Clearing keeps the capacity for the next sort.
    scratch.clear();
}
