#pragma once
// The album table's capacity and the map from list rows to table slots.

#include <string>
#include <vector>

#include "album/Album.hpp"

inline constexpr int kMaxAlbums = 3000;

struct AlbumOrderEntry {
    const std::string* pszName;  // borrowed sort key, valid only during a refresh
    int nAlbum;                  // slot in the album table
};

// Row i of the album list shows slot g_albumOrder[i].nAlbum.
extern std::vector<AlbumOrderEntry> g_albumOrder;

// Rebuilds g_albumOrder for slots 0..count-1, sorted by name byte by byte
// (unsigned), so every upper-case ASCII letter comes before every lower-case one.
void BuildAlbumOrder(const std::vector<CAlbum>& albums, int count);

// The row marker: "p\t" when a song is disabled, "\t" otherwise.
const char* AlbumRowMarker(const CAlbum& album);

// "marker name", the text of one album list row.
std::string AlbumRowText(const char* marker, const std::string& name);
