#pragma once
// The bytes of MyList.m3u. The players read a playlist in the system code page,
// so each entry is written in the form of its path that they read as that very
// file: the path itself where it converts exactly (and fits the players' path
// length), else its short 8.3 path where that converts exactly. Where some entry
// has neither (a volume without short names), the whole playlist is written as
// UTF-8 with a byte-order mark, which the players read as UTF-8. No entry ever
// names another file, or none. On POSIX every path is written as its bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The forms of an entry's path, as the system gives them.
class PlaylistNameForms {
public:
    virtual ~PlaylistNameForms() = default;
    // The path in the players' code page, when it converts exactly.
    virtual std::optional<std::string> InCodePage(const std::string& path) const = 0;
    // The short 8.3 form of an existing file's path, as program text.
    virtual std::optional<std::string> ShortPath(const std::string& path) const = 0;
};

// The system code page and the file system's short names.
const PlaylistNameForms& SystemPlaylistNameForms();

// The longest path the players open (MAX_PATH less its terminating NUL); a longer
// entry takes its short form where that is shorter.
inline constexpr size_t kPlayerMaxPath = 259;

// The entry for one path in the players' code page; nothing when it has no form
// that converts exactly.
std::optional<std::string> PlaylistEntryInCodePage(const std::string& path, const PlaylistNameForms& forms);

// An entry's path in two parts, its album's folder and its song's name, as the
// album table holds them: a playlist of many songs is written without a string
// of its own for each entry.
struct PlaylistEntryParts {
    std::string_view folder;
    std::string_view name;
};

// Each entry, in `order`, followed by a line end and an empty line, CR LF on disk.
std::string PlaylistBytes(const std::vector<PlaylistEntryParts>& entries, const std::vector<int>& order,
                          const PlaylistNameForms& forms = SystemPlaylistNameForms());
std::string PlaylistBytes(const std::vector<std::string>& entries, const std::vector<int>& order,
                          const PlaylistNameForms& forms = SystemPlaylistNameForms());
