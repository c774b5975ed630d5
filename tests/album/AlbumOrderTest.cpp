#include <gtest/gtest.h>

#include "album/AlbumOrder.hpp"

namespace {

std::vector<std::string> SortedNames(const std::vector<std::string>& names) {
    std::vector<CAlbum> albums(names.size());
    for (size_t i = 0; i < names.size(); ++i) albums[i].SetName(names[i]);
    BuildAlbumOrder(albums, static_cast<int>(albums.size()));
    std::vector<std::string> sorted;
    for (const AlbumOrderEntry& e : g_albumOrder) sorted.push_back(albums[e.nAlbum].m_pszName);
    return sorted;
}

TEST(AlbumOrderTest, SortsByteByByteWithUpperCaseFirst) {
    EXPECT_EQ(SortedNames({"beta", "Alpha", "alpha"}), (std::vector<std::string>{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(SortedNames({"apple", "Zebra"}), (std::vector<std::string>{"Zebra", "apple"}));
    EXPECT_EQ(SortedNames({"ab", "a", ""}), (std::vector<std::string>{"", "a", "ab"}));
    // Bytes compare unsigned: a non-ASCII byte sorts after every ASCII letter.
    EXPECT_EQ(SortedNames({"\xe9t\xe9", "zoo"}), (std::vector<std::string>{"zoo", "\xe9t\xe9"}));
}

TEST(AlbumOrderTest, MarkerShowsAnyDisabledSong) {
    CAlbum none, allOn, oneOff, allOff;
    allOn.AddSong("a", 1);
    oneOff.AddSong("a", 1);
    oneOff.AddSong("b", 2);
    oneOff.SetSongFlags(1, 0);
    allOff.AddSong("a", 1);
    allOff.SetSongFlags(0, 2);  // bit 0 clear: disabled, whatever the other bits
    EXPECT_STREQ(AlbumRowMarker(none), "\t");
    EXPECT_STREQ(AlbumRowMarker(allOn), "\t");
    EXPECT_STREQ(AlbumRowMarker(oneOff), "p\t");
    EXPECT_STREQ(AlbumRowMarker(allOff), "p\t");
    EXPECT_EQ(AlbumRowText("p\t", "Name"), "p\t Name");
}

}  // namespace
