#include <gtest/gtest.h>

#include "album/AlbumOrder.hpp"
#include "album/AlbumTable.hpp"
#include "support/TestSongs.hpp"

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

// Built in steps: GCC 12 warns wrongly on "x" + std::to_string(i) for the mingw target.
std::string Numbered(const char* before, int i, const char* after) {
    std::string text = before;
    text += std::to_string(i);
    text += after;
    return text;
}

// The table of `count` albums, album i named "album<i>" in slot i, its first song of
// track i (disabled on even ones); the even ones selected and part-way through a walk of their songs.
void FillTable(AlbumTable& table, int count) {
    for (int i = 0; i < count; ++i) {
        CAlbum& album = AddAlbumTo(table, Numbered("album", i, ""), Numbered("/", i, "/"),
                                   {{Numbered("s", i, ".mp3"), i, i % 2 ? 1 : 0}, {"t.mp3", 99}}, i % 2 == 0);
        if (i % 2 == 0) album.GetFirstSong();
    }
}

TEST(AlbumTableTest, DeleteSlotsRemovesThoseAlbumsAndMovesTheRestDown) {
    const struct {
        const char* name;
        int albums;
        std::vector<int> slots;
        std::vector<int> left;  // the albums that stay, in slot order
    } cases[] = {
        {"two apart, given out of order", 7, {5, 2}, {0, 1, 3, 4, 6}},
        {"two side by side", 7, {3, 4}, {0, 1, 2, 5, 6}},
        {"the first", 3, {0}, {1, 2}},
        {"the last", 3, {2}, {0, 1}},
        {"every one", 3, {2, 0, 1}, {}},
        {"none", 3, {}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        AlbumTable table;
        FillTable(table, c.albums);
        table.DeleteSlots(c.slots);
        ASSERT_EQ(table.m_nAlbums, static_cast<int>(c.left.size())) << c.name;
        for (int slot = 0; slot < table.m_nAlbums; ++slot) {
            const int i = c.left[static_cast<size_t>(slot)];
            const CAlbum& album = table.m_albums[slot];
            EXPECT_EQ(album.m_pszName, Numbered("album", i, "")) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_pszPath, Numbered("/", i, "/")) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_bSelected, i % 2 == 0 ? 1 : 0) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_nIter, i % 2 == 0 ? 1 : 0) << c.name << ", slot " << slot;
            ASSERT_EQ(album.m_nSongs, 2) << c.name << ", slot " << slot;
            EXPECT_EQ(*album.GetSongName(0), Numbered("s", i, ".mp3")) << c.name << ", slot " << slot;
            EXPECT_EQ(album.GetSongTrack(0), i) << c.name << ", slot " << slot;
            EXPECT_EQ(album.GetSongFlags(0), i % 2 ? 1 : 0) << c.name << ", slot " << slot;
        }
        // The slots given up hold nothing, and nothing of what they held.
        for (int slot = table.m_nAlbums; slot < c.albums; ++slot) {
            const CAlbum& album = table.m_albums[slot];
            EXPECT_TRUE(album.m_pszName.empty()) << c.name << ", slot " << slot;
            EXPECT_TRUE(album.m_pszPath.empty()) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_nSongs, 0) << c.name << ", slot " << slot;
            EXPECT_TRUE(album.m_ppszSongs.empty() && album.m_pSongInfo.empty()) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_bSelected, 0) << c.name << ", slot " << slot;
            EXPECT_EQ(album.m_nIter, 0) << c.name << ", slot " << slot;
        }
    }
}

}  // namespace
