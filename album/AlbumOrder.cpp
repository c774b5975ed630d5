#include "album/AlbumOrder.hpp"

#include <algorithm>

std::vector<AlbumOrderEntry> g_albumOrder;

void BuildAlbumOrder(const std::vector<CAlbum>& albums, int count) {
    g_albumOrder.clear();
    g_albumOrder.reserve(kMaxAlbums);
    for (int i = 0; i < count; ++i) g_albumOrder.push_back(AlbumOrderEntry{&albums[i].m_pszName, i});
    // std::string compares through char_traits<char>, which orders bytes as unsigned.
    const auto byName = [](const AlbumOrderEntry& a, const AlbumOrderEntry& b) { return *a.pszName < *b.pszName; };
    // A scan adds albums in the order of the folders' listing, which is most
    // often name order already: one look along the table, not a sort of it.
    if (!std::is_sorted(g_albumOrder.begin(), g_albumOrder.end(), byName))
        std::sort(g_albumOrder.begin(), g_albumOrder.end(), byName);
}

const char* AlbumRowMarker(const CAlbum& album) { return album.HasDisabledSong() ? "p\t" : "\t"; }

std::string AlbumRowText(const char* marker, const std::string& name) {
    std::string row = marker;
    row += ' ';
    row += name;
    return row;
}
