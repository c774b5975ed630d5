#pragma once
// Checks of the listed folder against FindFiles and TrackFile by path, with
// what differs written to standard error.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "os/FolderSearch.hpp"
#include "os/ListedFolder.hpp"
#include "os/Separator.hpp"
#include "os/TrackFile.hpp"

inline std::string Separator() { return std::string(1, kSeparator); }

inline std::string Describe(const std::optional<std::vector<FindEntry>>& entries) {
    if (!entries) return "(not listed)";
    std::string text;
    for (const FindEntry& e : *entries) text += " [" + e.name + (e.isFolder ? "/]" : "]");
    return text;
}

inline bool SameEntries(const std::optional<std::vector<FindEntry>>& listed,
                        const std::optional<std::vector<FindEntry>>& found) {
    const bool same = listed.has_value() == found.has_value() &&
                      (!listed || (listed->size() == found->size() &&
                                   std::equal(listed->begin(), listed->end(), found->begin(),
                                              [](const FindEntry& a, const FindEntry& b) {
                                                  return a.name == b.name && a.isFolder == b.isFolder;
                                              })));
    if (!same) std::cerr << "listed:" << Describe(listed) << "\nFindFiles:" << Describe(found) << "\n";
    return same;
}

// The folder `path` (ending in a separator), opened and listed with each
// pattern, against FindFiles(path + pattern); a folder that can't be opened
// counts as not listed.
inline bool ListsAsFindFiles(const std::string& path, const std::vector<std::string>& patterns) {
    bool same = true;
    const std::optional<ListedFolder> folder = ListedFolder::Open(path);
    for (const std::string& pattern : patterns) {
        const auto listed = folder ? folder->List(pattern) : std::nullopt;
        if (!SameEntries(listed, FindFiles(path + pattern))) {
            std::cerr << "  of " << path << pattern << "\n";
            same = false;
        }
    }
    return same;
}

// Whether the listing of `folder` shows `name` a regular file, as the scan opens it.
inline bool ListedAsFile(const ListedFolder& folder, const std::string& name) {
    const auto listed = folder.List("*");
    if (!listed) return false;
    for (const FindEntry& entry : *listed)
        if (entry.name == name) return entry.isFile;
    return false;
}

// Each name of `folder` opened through it, as its listing shows it, against TrackFile of its path.
inline bool OpensAsByPath(const ListedFolder& folder, const std::vector<std::string>& names) {
    bool same = true;
    for (const std::string& name : names) {
        const TrackFile through(folder, name, ListedAsFile(folder, name));
        const TrackFile byPath(folder.Path() + "/" + name);
        if (through.status() != byPath.status() || through.Size() != byPath.Size()) {
            std::cerr << name << ": through the folder " << through.status() << ", by path " << byPath.status() << "\n";
            same = false;
        }
    }
    return same;
}
