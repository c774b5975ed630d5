/*
 * Turns short test inputs into the paths and table entries the core works on, and reads the table
 * back in slot order for comparison.
 */
#include "support/CoreFixture.hpp"

#include "os/Separator.hpp"

// The separators in the temporary folder's own path are replaced too, so the result has one kind
// throughout.
std::string CoreFixture::Native(const std::string& relative) const {
    std::string path = dir / relative;
    for (char& c : path)
        if (c == '/' || c == '\\') c = kSeparator;
    return path;
}

void CoreFixture::Scan(const std::string& top) {
    table.BeginCommand();
    // The dash stands where a file name would: M/ is passed as M/-.
    ScanMusicDirectory(table, top + "-", settings, messages);
}

CAlbum& CoreFixture::AddAlbum(const std::string& name, const std::string& path, const std::vector<TestSong>& songs,
                              int selected) {
    return AddAlbumTo(table, name, path, songs, selected);
}

std::vector<std::string> CoreFixture::AlbumNamesInSlots() const {
    std::vector<std::string> names;
    for (int i = 0; i < table.m_nAlbums; ++i) names.push_back(table.m_albums[i].m_pszName);
    return names;
}

std::vector<std::string> CoreFixture::Songs(int slot) const {
    std::vector<std::string> songs;
    const CAlbum& a = table.m_albums[slot];
    for (int i = 0; i < a.m_nSongs; ++i) songs.push_back(*a.GetSongName(i));
    return songs;
}
