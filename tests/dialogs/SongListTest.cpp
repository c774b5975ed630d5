/*
 * Checks the song list dialog against the album it edits: rows and selection come from the songs'
 * tracks and flags, and OK writes the selection back as flags. A test fills the view's table,
 * refreshes the album list and opens album 0 through OpenWith, whose handler plays the user.
 * Afterwards it compares the flags in the table with the text and selection of the album's row,
 * which OK updates too. Cancel and Close must leave all of these alone.
 */
#include <QAbstractButton>
#include <QListWidget>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/SongListDlg.hpp"
#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"

namespace {

class SongListTest : public ViewFixture {
protected:
    // One album of three songs in row 0, opened as by a double-click.
    void SetUpAlbum(int selected = 0) {
        // Tracks 0, 9 and 100 cover one and three digits. No flags are given, so the songs start
        // enabled with flag 1.
        AddAlbum("Album", "/m/", {{"a.mp3", 0}, {"b.mp3", 9}, {"c.mp3", 100}}, selected);
        view->RefreshAlbumList();
    }
    // The list works on the dialog's own widget, so a selection set through a temporary, as in
    // SongList(d).SetSel(1, false), is what OK reads. Use it only inside the handler, while the
    // dialog exists.
    CListBox SongList(CDialog& d) {
        CListBox list;
        list.Attach(d.GetControl(IDC_SONG_LIST));
        return list;
    }
    void OpenWith(std::function<void(CDialog&)> handler) {
        host.dialogHandlers.push_back(std::move(handler));
        // NoUpdate moves the current row without touching the selection, which several tests check
        // after the dialog closes.
        view->m_listAlbums.GetWidget()->setCurrentRow(0, QItemSelectionModel::NoUpdate);  // the row clicked
        view->OnDblclkAlbumList();
    }
    // Returns the raw flags of album 0 in song order, not reduced to 0 or 1, so a leftover bit
    // would show up in a comparison.
    std::vector<int> Flags() {
        std::vector<int> flags;
        for (int i = 0; i < view->m_table.m_albums[0].m_nSongs; ++i) flags.push_back(view->m_table.m_albums[0].GetSongFlags(i));
        return flags;
    }
};

TEST_F(SongListTest, RowsShowTracksWithTwoDigitsAndSelectionFromFlags) {
    SetUpAlbum();
    view->m_table.m_albums[0].SetSongFlags(1, 0);
    std::vector<std::string> rows;
    std::vector<int> selected;
    OpenWith([&](CDialog& d) {
        CListBox list = SongList(d);
        for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
        selected = list.GetSelItems();
        d.OnCancel();
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"00\ta.mp3", "09\tb.mp3", "100\tc.mp3"}));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
}

// Names that are not UTF-8 (a Latin-1 disk) keep their bytes in their own rows,
// among rows that are.
TEST_F(SongListTest, RowsKeepTheBytesOfNamesThatAreNotUtf8) {
    AddAlbum("Album", "/m/", {{"caf\xc3\xa9.mp3", 1}, {"Bj\xf6rk.mp3", 2}, {"plain.mp3", 3}, {"\xff\xfe.mp3", 4}});
    view->RefreshAlbumList();
    std::vector<std::string> rows;
    OpenWith([&](CDialog& d) {
        CListBox list = SongList(d);
        for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
        d.OnCancel();
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"01\tcaf\xc3\xa9.mp3", "02\tBj\xf6rk.mp3", "03\tplain.mp3",
                                              "04\t\xff\xfe.mp3"}));
}

// A row's track reads as printf's "%02d" would give it, whatever number the album holds.
TEST(SongRowTextTest, TracksHaveAtLeastTwoDigits) {
    // The minus sign counts towards the two places, so -5 gets no zero.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00"}, {7, "07"}, {10, "10"}, {255, "255"}, {123456789, "123456789"}, {-5, "-5"}, {-42, "-42"}};
    for (const auto& [track, digits] : cases) EXPECT_EQ(SongRowText(track, "x.mp3"), digits + "\tx.mp3") << track;
}

TEST_F(SongListTest, OkWritesZeroOrOneAndRewritesTheRow) {
    SetUpAlbum();
    view->m_table.m_albums[0].SetSongFlags(0, 7);  // other bits are cleared on OK
    OpenWith([&](CDialog& d) {
        SongList(d).SetSel(1, false);
        d.OnOK();
    });
    // Song 0 goes from 7 to 1, song 1 is deselected and becomes 0, and song 2 keeps its 1. With
    // one song off, the album's row gets the "p" mark.
    EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"p\t Album"});
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    EXPECT_EQ(view->m_table.m_albums[0].m_bSelected, 0);  // only the row's selection changes
}

// Two albums give the caret another row to slip to when row 0 is rewritten. Row 1 must keep its
// text as well.
TEST_F(SongListTest, TheCaretStaysOnTheEditedRow) {
    AddAlbum("A", "/a/", {{"a.mp3", 1}});
    AddAlbum("B", "/b/", {{"b.mp3", 1}});
    view->RefreshAlbumList();
    host.dialogHandlers.push_back([](CDialog& d) { d.OnOK(); });
    view->OnDblclkAlbumList();  // the caret starts on row 0
    EXPECT_EQ(view->m_listAlbums.GetCaretIndex(), 0);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"\t A", "\t B"}));
}

// With every song off, OK writes the row without "p" and deselects it, although the album was set
// up as selected. RefreshAlbumList then builds the row anew from the flags, and "p" appears.
// Enabling all songs removes the mark again and selects the row.
TEST_F(SongListTest, AllDisabledShowsTabMarkerDeselectedUntilTheNextRefresh) {
    SetUpAlbum(1);
    OpenWith([&](CDialog& d) {
        d.OnCommand(IDC_SONGS_UNSELECT_ALL, BN_CLICKED);
        d.OnOK();
    });
    EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t Album"});
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
    view->RefreshAlbumList();
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"p\t Album"});

    OpenWith([&](CDialog& d) {
        d.OnCommand(IDC_SONGS_SELECT_ALL, BN_CLICKED);
        d.OnOK();
    });
    EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t Album"});
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
}

TEST_F(SongListTest, CancelAndCloseChangeNothing) {
    SetUpAlbum();
    // One song is off, so Select All in the handlers makes a real change that would turn this 0
    // into 1 if it were kept.
    view->m_table.m_albums[0].SetSongFlags(2, 0);
    view->RefreshAlbumList();
    OpenWith([&](CDialog& d) {
        d.OnCommand(IDC_SONGS_SELECT_ALL, BN_CLICKED);
        d.OnCancel();
    });
    // Neither OnOK nor OnCancel is called here: closing the window must end the dialog by itself
    // and discard the change.
    OpenWith([&](CDialog& d) {
        d.OnCommand(IDC_SONGS_SELECT_ALL, BN_CLICKED);
        d.GetRootWidget()->show();
        d.GetRootWidget()->close();  // the system menu's Close
    });
    EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"p\t Album"});
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
}

TEST_F(SongListTest, AlbumWithoutSongsOpensEmpty) {
    AddAlbum("Empty", "/e/");
    view->RefreshAlbumList();
    // The row is selected beforehand so that the empty selection at the end proves OK deselected
    // it. An album without songs thus ends up like one with all songs off.
    view->m_listAlbums.SetSel(0, true);
    // -1 tells a handler that never ran from a list with no rows.
    int rows = -1;
    OpenWith([&](CDialog& d) {
        rows = SongList(d).GetCount();
        d.OnOK();
    });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t Empty"});
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
}

// A large album whose enabled songs form runs and single rows, the first and the
// last row included: what opens is what the flags say, and OK with a few rows
// toggled writes back exactly those changes.
TEST_F(SongListTest, ManySongsOpenAndComeBackRowForRow) {
    std::vector<TestSong> songs;
    for (int i = 0; i < 5000; ++i) {
        std::string name = "s";  // built in steps: GCC 12 warns wrongly on "s" + std::to_string(i) for the mingw target
        name += std::to_string(i) + ".mp3";
        // Flags repeat every seven songs, three on and four off, and the tracks run from 0 to 299
        // over and over.
        songs.push_back({name, i % 300, (i % 7 < 3 || i == 4999) ? 1 : 0});
    }
    AddAlbum("Big", "/big/", songs);
    view->RefreshAlbumList();
    std::vector<int> expected;
    for (const TestSong& song : songs) expected.push_back(song.flags);
    std::vector<int> shown;
    OpenWith([&](CDialog& d) {
        CListBox list = SongList(d);
        // The selection is copied before any row is toggled, so it shows what the dialog opened
        // with.
        for (int i = 0; i < list.GetCount(); ++i) shown.push_back(list.GetSel(i) ? 1 : 0);
        // Rows 0, 2500 and 4999 are on and go off; rows 3 and 4 are off and go on. That shortens
        // the first run at its start, lengthens it at its end and changes the last row.
        for (int row : {0, 3, 4, 2500, 4999}) list.SetSel(row, !list.GetSel(row));
        d.OnOK();
    });
    EXPECT_EQ(shown, expected);
    // The expected flags are all 0 or 1, so the XOR flips the same five rows and the comparison
    // covers the untouched ones too.
    for (int row : {0, 3, 4, 2500, 4999}) expected[row] ^= 1;
    EXPECT_EQ(Flags(), expected);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"p\t Big"});
}

}  // namespace
