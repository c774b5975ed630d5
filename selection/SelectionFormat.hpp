#pragma once
// The selection file: a line-oriented text holding the whole album table.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "album/Album.hpp"
#include "os/TextFile.hpp"

inline constexpr const char* kSelectionHeader = "Trackloom Config";

// The file's bytes for table slots 0..count-1, with CR LF line ends.
std::string FormatSelectionFile(std::vector<CAlbum>& albums, int count);
// The same, or nothing where a name, a path or a song name holds a line break: it
// would split its line, and the file would load as other albums.
std::optional<std::string> FormatSelectionFileWithoutLineBreaks(std::vector<CAlbum>& albums, int count);

struct SelectionReadResult {
    bool readAnything = false;   // false: not even a first line could be read
    bool headerOk = false;       // the first line was exactly the header
    bool albumLimitHit = false;  // albums beyond the table's capacity were left out
    bool lineTooLong = false;    // the read stopped at a line beyond the length limit
    bool readFailed = false;     // the stream failed part-way: what was read is not the file
};

// Reads a selection file into the emptied table, appending from slot `count`,
// which grows with every album closed by NEXT. Every album starts from an empty,
// unselected slot, whatever the slot held before. An album still open at the end
// of the file is discarded and its slot left empty. The stream is read line by
// line; a line beyond `maxLine` stops the read.
SelectionReadResult ReadSelectionFile(std::istream& in, std::vector<CAlbum>& albums, int& count,
                                      size_t maxLine = kMaxTextLine);
