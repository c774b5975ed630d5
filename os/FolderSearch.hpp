#pragma once
// Folder listing in the order an NTFS volume gives: names compared after ASCII
// upper-casing, then byte by byte. "." and ".." are never returned, nor hidden
// and companion names (IsHiddenOrCompanionName), which are no songs or albums.

#include <optional>
#include <string>
#include <vector>

struct FindEntry {
    std::string name;
    bool isFolder = false;  // a symbolic link counts as what it points to
    // The listing itself showed a regular file, no link (on POSIX, where the
    // file system tells types in its listing); false where it could not tell.
    bool isFile = false;
};

// `pattern` is a folder followed by a name pattern ("*" or "*.mp3"), matched with
// ASCII case ignored. Returns nothing when the folder cannot be listed.
std::optional<std::vector<FindEntry>> FindFiles(const std::string& pattern);

// Whether `name` is a companion file other systems leave on shared drives
// ("._Song.mp3", that system's own data about "Song.mp3", no audio) or, on
// Linux, a hidden one (any name that begins with "."), folders included.
bool IsHiddenOrCompanionName(const std::string& name);

// True when `a` comes before `b` in listing order.
bool ListingOrderLess(const std::string& a, const std::string& b);

// Sorts entries into listing order.
void SortInListingOrder(std::vector<FindEntry>& entries);

// The folder part of a search pattern (up to and with its last "\" or "/") and the name part.
struct SearchPattern {
    std::string folder;
    std::string name;
};
SearchPattern SplitSearchPattern(const std::string& pattern);

// Whether `name` matches a pattern of "*" (any run) and "?" (one character), ASCII case ignored.
bool NameMatches(const std::string& pattern, const std::string& name);
