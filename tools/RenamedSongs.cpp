#include "tools/RenamedSongs.hpp"

#include <optional>

#include "os/OpenFolder.hpp"

void RenamedSongs::Add(const std::string& folderRealPath, const std::string& oldName, const std::string& newName) {
    m_byFolder[folderRealPath][oldName] = newName;
    m_oldNames.insert(oldName);
}

// Only the folders of albums that name a renamed file are looked up on disk.
bool RenamedSongs::MayHoldRenamedSong(const CAlbum& album) const {
    for (const std::string& song : album.m_ppszSongs)
        if (m_oldNames.count(song)) return true;
    return false;
}

void RenamedSongs::ApplyTo(AlbumTable& table) const {
    for (int slot = 0; slot < table.m_nAlbums; ++slot) {
        CAlbum& album = table.m_albums[slot];
        if (!MayHoldRenamedSong(album)) continue;
        // The system says which folder the album's path names: the comparison is of
        // real paths, never of the texts.
        const std::optional<OpenFolder> folder = OpenFolder::Open(album.m_pszPath);
        if (!folder) continue;
        const auto renamed = m_byFolder.find(folder->RealPath());
        if (renamed == m_byFolder.end()) continue;
        for (int i = 0; i < album.m_nSongs; ++i) {
            const auto song = renamed->second.find(*album.GetSongName(i));
            if (song != renamed->second.end()) album.SetSongName(i, song->second);
        }
    }
}
