#pragma once
// Trees of one entry each, for the cases of hidden and companion names: what the
// scan makes of a tree, and what names the renamer leaves in it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "os/Separator.hpp"
#include "support/CoreFixture.hpp"
#include "tools/Renamer.hpp"

struct HiddenNameCase {
    // A file below the top folder (its folders made on the way), in a tree of its own.
    std::string entry;
    // Scan: every album as "M/Rock/: song song"; renamer: every file below the top, "R/S/07_a.mp3".
    std::vector<std::string> expected;
};

class HiddenNameTrees : public CoreFixture {
protected:
    // Scans a tree whose top folder M holds only `entry` (an ID3v1.1 song of track 5).
    std::vector<std::string> ScanOf(const std::string& entry) {
        const std::string tree = NewTree();
        dir.WriteFile(tree + "M/" + entry, SongBytes(5));
        table.Clear();
        Scan(Native(tree + "M/"));
        std::vector<std::string> albums;
        for (int i = 0; i < table.m_nAlbums; ++i) {
            const CAlbum& album = table.m_albums[i];
            std::string line = Relative(album.m_pszPath, tree) + ":";
            for (int s = 0; s < album.m_nSongs; ++s) line += " " + *album.GetSongName(s);
            albums.push_back(line);
        }
        return albums;
    }

    // Runs the renamer on a tree whose picked folder R holds only `entry`; every
    // file below R afterwards, sorted.
    std::vector<std::string> RenamedOf(const std::string& entry) {
        const std::string tree = NewTree();
        dir.WriteFile(tree + "R/" + entry, SongBytes(5));
        RenameFolderTree(Native(tree + "R") + kSeparator + "-", table, messages);
        const std::filesystem::path top = Utf8Path(dir / tree);
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(top))
            if (e.is_regular_file()) files.push_back(Slashed(Utf8String(e.path().lexically_relative(top))));
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    std::string NewTree() { return "Case" + std::to_string(m_trees++) + "/"; }
    static std::string Slashed(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    // `path` below the tree, with "/" as the separator.
    std::string Relative(const std::string& path, const std::string& tree) const {
        return Slashed(path.substr(Native(tree).size()));
    }

    int m_trees = 0;
};
