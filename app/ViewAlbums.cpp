// The album table's commands and the album list of the form view.

#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"

namespace {
constexpr int kAlbumTabStop = 8;  // dialog units
}

void CTrackloomView::RefreshAlbumList() {
    const AlbumListRows rows = BuildAlbumListRows(m_table);
    m_listAlbums.ResetContent();
    // Row text starts with "p" and a tab or a tab alone, so this stop lines up the names either
    // way.
    m_listAlbums.SetTabStops(kAlbumTabStop);
    m_listAlbums.AddStrings(rows.texts);
    // Selection comes last because it goes by row number, and the rows must exist first.
    m_listAlbums.SetSelRows(rows.selected);
}

void CTrackloomView::StoreListSelection() { StoreSelectedRows(m_table, m_listAlbums.GetSelItems()); }

void CTrackloomView::OnClearList() {
    m_table.ClearFreeingElsewhere();
    m_listAlbums.ResetContent();
}

void CTrackloomView::OnSelectAll() { m_listAlbums.SelItemRangeEx(0, m_listAlbums.GetCount()); }

// A first index above the last makes the list box deselect the range: with 5 rows the call is (5,
// 0).
void CTrackloomView::OnUnselectAll() { m_listAlbums.SelItemRangeEx(m_listAlbums.GetCount(), 0); }

void CTrackloomView::OnDelete() {
    const std::vector<int> rows = m_listAlbums.GetSelItems();
    // With nothing selected the list is left as it is, without a rebuild.
    if (rows.empty()) return;
    m_table.DeleteSlots(SlotsOfRows(rows));
    RefreshAlbumList();
}
