/*
 * Runs the album list's commands on a view and compares the list's rows with the table's slots. A
 * selection lives in two places: the rows' own state and each album's m_bSelected.
 * RefreshAlbumList rebuilds the rows from the stored flags, and StoreListSelection copies the rows
 * back into them. Tests that work on rows therefore refresh after adding albums.
 */
#include "support/ViewFixture.hpp"

namespace {

using AlbumListTest = ViewFixture;

// Names sort by byte value, capitals first: "Zebra" comes before "alpha". The "p" marks albums
// with a song whose third value is 0; one such song among two is enough for "alpha". Rows 0 and 4
// are "Alpha" and "beta", the two added as selected.
TEST_F(AlbumListTest, RefreshSortsByNameShowsMarkersAndStoredSelection) {
    AddAlbum("beta", "/b/", {{"1.mp3", 1}}, 1);
    AddAlbum("alpha", "/a/", {{"1.mp3", 1}, {"2.mp3", 2, 0}});
    AddAlbum("Alpha", "/A/", {}, 1);
    AddAlbum("apple", "/ap/", {{"1.mp3", 1, 0}});
    AddAlbum("Zebra", "/z/");
    view->RefreshAlbumList();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"\t Alpha", "\t Zebra", "p\t alpha", "p\t apple", "\t beta"}));
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), (std::vector<int>{0, 4}));
}

// The second refresh drops both row changes, as only slot 1 has its flag set. Storing then records
// row 0 beside row 1.
TEST_F(AlbumListTest, RefreshReplacesASelectionNotYetStored) {
    AddAlbum("a", "/a/");
    AddAlbum("b", "/b/", {}, 1);
    view->RefreshAlbumList();
    view->m_listAlbums.SetSel(0, true);
    view->m_listAlbums.SetSel(1, false);
    view->RefreshAlbumList();
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{1});
    view->m_listAlbums.SetSel(0, true);
    view->StoreListSelection();
    EXPECT_EQ(view->m_table.m_albums[0].m_bSelected, 1);
    EXPECT_EQ(view->m_table.m_albums[1].m_bSelected, 1);
}

// Rows and slots coincide here because the names sort in slot order. Deleting 2 and 5 moves album6
// from slot 6 to 4 with its track, and album3's stored flag from slot 3 to 2.
TEST_F(AlbumListTest, DeleteMovesTheLaterAlbumsDown) {
    for (int i = 0; i < 7; ++i) {
        // Built in steps: GCC 12 warns wrongly on "x" + std::to_string(i) for the mingw target.
        std::string name = "album", path = "/";
        name += std::to_string(i);
        path += std::to_string(i) + "/";
        AddAlbum(name, path, {{"s.mp3", i}});
    }
    view->m_table.m_albums[3].m_bSelected = 1;
    view->RefreshAlbumList();
    view->m_listAlbums.SetSel(3, false);  // not stored: the refresh after the delete brings it back
    view->m_listAlbums.SetSel(2, true);
    view->m_listAlbums.SetSel(5, true);
    view->OnDelete();
    EXPECT_EQ(AlbumNamesInSlots(), (std::vector<std::string>{"album0", "album1", "album3", "album4", "album6"}));
    EXPECT_EQ(view->m_table.m_albums[4].GetSongTrack(0), 6);
    for (int slot : {5, 6}) {
        EXPECT_EQ(view->m_table.m_albums[slot].m_nSongs, 0);
        EXPECT_TRUE(view->m_table.m_albums[slot].m_pszName.empty());
    }
    // The list shows the stored flags again, not the rows that were selected.
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{2});
}

// The last slot has no later album to overwrite it, so its name must be emptied explicitly.
TEST_F(AlbumListTest, DeleteOfTheLastSlotAndWithoutSelection) {
    AddAlbum("a", "/a/");
    AddAlbum("b", "/b/");
    view->RefreshAlbumList();
    view->OnDelete();  // nothing selected: nothing changes
    EXPECT_EQ(view->m_table.m_nAlbums, 2);
    view->m_listAlbums.SetSel(1, true);
    view->OnDelete();
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"a"});
    EXPECT_TRUE(view->m_table.m_albums[1].m_pszName.empty());
}

// Both commands change rows only, so the flags keep the 1 and 0 given when the albums were added.
TEST_F(AlbumListTest, SelectAllThenUnselectAllLeavesStoredFlags) {
    AddAlbum("a", "/a/", {}, 1);
    AddAlbum("b", "/b/");
    AddAlbum("c", "/c/");
    view->RefreshAlbumList();
    view->OnSelectAll();
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), (std::vector<int>{0, 1, 2}));
    view->OnUnselectAll();
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
    EXPECT_EQ(view->m_table.m_albums[0].m_bSelected, 1);
    EXPECT_EQ(view->m_table.m_albums[1].m_bSelected, 0);
}

TEST_F(AlbumListTest, CommandsOnAnEmptyListChangeNothing) {
    view->OnSelectAll();
    view->OnUnselectAll();
    view->OnDelete();
    view->OnDblclkAlbumList();
    EXPECT_EQ(view->m_listAlbums.GetCount(), 0);
    EXPECT_TRUE(host.messages.empty());
}

// Because the flag outlives the clearing, code that reuses a slot has to set or reset it.
TEST_F(AlbumListTest, ClearListEmptiesTableAndListAndSlotsAreReused) {
    AddAlbum("a", "/a/", {{"s.mp3", 1}}, 1);
    view->RefreshAlbumList();
    view->OnClearList();
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 0);
    EXPECT_EQ(view->m_table.m_albums[0].m_nSongs, 0);
    EXPECT_EQ(view->m_table.m_albums[0].m_bSelected, 1);  // a freed slot keeps its flag
    AddAlbum("b", "/b/");
    EXPECT_EQ(AlbumNamesInSlots(), std::vector<std::string>{"b"});
}

}  // namespace
