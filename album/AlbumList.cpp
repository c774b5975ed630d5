// The album table and the album list of the form view.

#include <algorithm>

#include "album/AlbumOrder.hpp"
#include "app/TrackloomView.hpp"
#include "winsys/ModalHost.hpp"

namespace {
constexpr int kAlbumTabStop = 8;  // dialog units
}

// Without the leading :: the call would find this member instead of the free function.
void CTrackloomView::SortSongsByTrack(int album) { ::SortSongsByTrack(m_albums[album]); }

void CTrackloomView::RefreshAlbumList() {
    // Must come first: the loop below finds each row's slot through g_albumOrder.
    BuildAlbumOrder(m_albums, m_nAlbums);
    m_listAlbums.ResetContent();
    m_listAlbums.SetTabStops(kAlbumTabStop);
    std::vector<std::string> rows;
    std::vector<int> selected;
    rows.reserve(m_nAlbums);
    for (int row = 0; row < m_nAlbums; ++row) {
        const CAlbum& album = m_albums[g_albumOrder[row].nAlbum];
        rows.push_back(AlbumRowText(AlbumRowMarker(album), album.m_pszName));
        // Collects row numbers, not slots, since the list control is told its selection by row.
        if (album.m_bSelected != 0) selected.push_back(row);
    }
    m_listAlbums.AddStrings(rows);
    m_listAlbums.SetSelRows(selected);
}

void CTrackloomView::StoreListSelection() {
    const std::vector<int> selected = m_listAlbums.GetSelItems();
    // Clearing every flag first means an album whose row is no longer selected loses its mark.
    for (int a = 0; a < m_nAlbums; ++a) m_albums[a].m_bSelected = 0;
    for (int row : selected)
        if (row < static_cast<int>(g_albumOrder.size())) m_albums[g_albumOrder[row].nAlbum].m_bSelected = 1;
}

void CTrackloomView::OnClearList() {
    // Runs before the count is zeroed, because the count bounds the loop.
    for (int a = 0; a < m_nAlbums; ++a) m_albums[a].FreeContents();
    m_nAlbums = 0;
    m_listAlbums.ResetContent();
}

void CTrackloomView::OnSelectAll() { m_listAlbums.SelItemRangeEx(0, m_listAlbums.GetCount()); }

// A first index above the last makes the range call deselect instead of select.
void CTrackloomView::OnUnselectAll() { m_listAlbums.SelItemRangeEx(m_listAlbums.GetCount(), 0); }

void CTrackloomView::OnDelete() {
    const std::vector<int> rows = m_listAlbums.GetSelItems();
    if (rows.empty()) return;
    std::vector<int> slots;
    for (int row : rows) slots.push_back(g_albumOrder[row].nAlbum);
    // Rows follow name order, so their slots come in any order; the index correction below needs
    // them ascending.
    std::sort(slots.begin(), slots.end());

    for (size_t k = 0; k < slots.size(); ++k) {
        // Deleting slots 2 and 5: once 2 is gone, the album from 5 sits in 4, which is 5 - 1.
        const int j = slots[k] - static_cast<int>(k);  // the slot after the removals already made
        m_albums[j].FreeContents();
        for (int i = j; i < m_nAlbums - 1; ++i) m_albums[i].TakeOver(m_albums[i + 1]);
        // When j is the last slot the loop above does nothing, and only this resets its selected
        // flag and cursor.
        m_albums[m_nAlbums - 1].Detach();
        --m_nAlbums;
    }
    // The removals shifted slots, so the row map has to be rebuilt along with the list.
    RefreshAlbumList();
}

CAlbum* CTrackloomView::AppendAlbum() {
    if (AlbumTableFull()) {
        ReportAlbumLimit();
        return nullptr;
    }
    return &m_albums[m_nAlbums++];
}

void CTrackloomView::ReportAlbumLimit() {
    if (m_bAlbumLimitReported) return;
    m_bAlbumLimitReported = true;
    AfxMessageBox("The album list is full (3000 albums)");
}
