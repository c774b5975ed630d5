// What a launch without a window plays: the stored selection, in three orders.

#include <algorithm>

#include <gtest/gtest.h>

#include "playlist/StoredSelection.hpp"
#include "support/CoreFixture.hpp"

namespace {

// Four albums, added out of name order so that sorting shows: by name the rows are A 0, B 1, C 2,
// D 3. A has one disabled song, B is selected but has no enabled song, and D is enabled but not
// selected.
class StoredSelectionTest : public CoreFixture {
protected:
    void SetUp() override {
        AddAlbum("C", "/m/C/", {{"c1.mp3", 1}, {"c2.mp3", 2}}, 1);
        AddAlbum("A", "/m/A/", {{"a1.mp3", 1}, {"a2.mp3", 2, 0}, {"a3.mp3", 3}}, 1);
        AddAlbum("B", "/m/B/", {{"b1.mp3", 1, 0}}, 1);  // nothing enabled
        AddAlbum("D", "/m/D/", {{"d1.mp3", 1}}, 0);
    }
};

TEST_F(StoredSelectionTest, ListOrderIsTheStoredSelectionInNameOrder) {
    const auto entries = EntriesToPlay(table, PlayOrderKind::List, messages);
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, (std::vector<std::string>{"/m/A/a1.mp3", "/m/A/a3.mp3", "/m/C/c1.mp3", "/m/C/c2.mp3"}));
    // In list order B keeps its row although it adds no entry; the album shuffle below leaves that
    // row out.
    EXPECT_EQ(RowsToPlay(table, PlayOrderKind::List), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(StoredSelectionTest, AlbumShuffleKeepsEachAlbumWholeAndPassesOverAlbumsWithoutSongs) {
    // Only A and C have songs to play, so there are two possible results. The test sets no seed
    // and accepts either, but not a mixture of the two albums.
    const std::vector<std::vector<std::string>> wholes = {
        {"/m/A/a1.mp3", "/m/A/a3.mp3", "/m/C/c1.mp3", "/m/C/c2.mp3"},
        {"/m/C/c1.mp3", "/m/C/c2.mp3", "/m/A/a1.mp3", "/m/A/a3.mp3"}};
    std::vector<int> rows = RowsToPlay(table, PlayOrderKind::ShuffleAlbums);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 2}));  // B (row 1) has no enabled song
    const auto entries = EntriesToPlay(table, PlayOrderKind::ShuffleAlbums, messages);
    ASSERT_TRUE(entries);
    EXPECT_NE(std::find(wholes.begin(), wholes.end(), *entries), wholes.end());
}

TEST_F(StoredSelectionTest, NothingEnabledGivesTheMessageAndNoEntries) {
    for (CAlbum& album : table.m_albums) album.m_bSelected = 0;
    // This index counts in the order of adding (C, A, B, D), unlike the rows, where B is 1.
    table.m_albums[2].m_bSelected = 1;  // B alone
    for (PlayOrderKind order : {PlayOrderKind::List, PlayOrderKind::ShuffleSongs, PlayOrderKind::ShuffleAlbums}) {
        // Emptied for each order, so that each one has to give the message itself, and just once.
        messages.texts.clear();
        EXPECT_FALSE(EntriesToPlay(table, order, messages));
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Please select some music from the list first"}));
    }
}

TEST(EntryLinesTest, OneEntryALine) {
    // The line end also follows the last entry, which is why no entries give an empty string and
    // not a lone line end.
    EXPECT_EQ(EntryLines({"/a/1.mp3", "/b/2.mp3"}, "\n"), "/a/1.mp3\n/b/2.mp3\n");
    EXPECT_EQ(EntryLines({}, "\n"), "");
}

}  // namespace
