#pragma once
// The song files a run of the renamer gave new names, and the albums of the table
// brought in line with them, so that a launch after the run names files that exist.

#include <map>
#include <set>
#include <string>

#include "album/AlbumTable.hpp"

class RenamedSongs {
public:
    // The file `oldName` of the folder whose real path is `folderRealPath` is now `newName`.
    void Add(const std::string& folderRealPath, const std::string& oldName, const std::string& newName);

    // Every song of an album whose folder is one of those folders, however its path
    // reaches it (other separators, links), takes its file's new name; the songs'
    // order, tracks and switches stay as they are.
    void ApplyTo(AlbumTable& table) const;

private:
    bool MayHoldRenamedSong(const CAlbum& album) const;

    std::map<std::string, std::map<std::string, std::string>> m_byFolder;  // real folder: old name to new
    std::set<std::string> m_oldNames;                                      // of every folder
};
