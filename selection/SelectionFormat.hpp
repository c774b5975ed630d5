#pragma once
// The selection file: a line-oriented text holding the whole album table.

#include <istream>
#include <string>
#include <vector>

#include "album/Album.hpp"

inline constexpr const char* kSelectionHeader = "Trackloom Config";

// The file's bytes for table slots 0..count-1, with CR LF line ends.
std::string FormatSelectionFile(std::vector<CAlbum>& albums, int count);

struct SelectionReadResult {
    bool readAnything = false;   // false: not even a first line could be read
    bool headerOk = false;       // the first line was exactly the header
    bool albumLimitHit = false;  // albums beyond the table's capacity were left out
};

// Reads a selection file into the emptied table, appending from slot `count`,
// which grows with every album closed by NEXT. An album still open at the end of
// the file is discarded and its slot left empty.
SelectionReadResult ReadSelectionFile(std::istream& in, std::vector<CAlbum>& albums, int& count);
