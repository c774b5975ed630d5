#include "album/AlbumTable.hpp"

#include <algorithm>
#include <memory>

#include "album/AlbumOrder.hpp"
#include "album/ScanThreads.hpp"

AlbumTable::AlbumTable() : m_albums(kMaxAlbums) {}

void AlbumTable::ReportAlbumLimit(MessageSink& messages) {
    if (m_limitReported) return;
    m_limitReported = true;
    messages.Show("The album list is full (3000 albums)");
}

CAlbum& AlbumTable::AppendAlbum() { return m_albums[m_nAlbums++]; }

void AlbumTable::Clear() {
    for (int a = 0; a < m_nAlbums; ++a) m_albums[a].FreeContents();
    m_nAlbums = 0;
}

void AlbumTable::ClearFreeingElsewhere() {
    if (m_nAlbums == 0) return;
    auto cleared = std::make_shared<std::vector<AlbumContents>>();
    cleared->reserve(static_cast<std::size_t>(m_nAlbums));
    for (int a = 0; a < m_nAlbums; ++a) cleared->push_back(m_albums[a].MoveContents());
    m_nAlbums = 0;
    // Where none of the threads can be had, it is freed here.
    (void)ScanThreads::Shared().Run([bin = std::move(cleared)]() mutable { bin.reset(); });
}

void AlbumTable::DeleteSlots(std::vector<int> slots) {
    std::sort(slots.begin(), slots.end());
    for (size_t k = 0; k < slots.size(); ++k) {
        const int j = slots[k] - static_cast<int>(k);  // the slot after the removals already made
        m_albums[j].FreeContents();
        for (int i = j; i < m_nAlbums - 1; ++i) m_albums[i].TakeOver(m_albums[i + 1]);
        m_albums[m_nAlbums - 1].Detach();
        --m_nAlbums;
    }
}

namespace {

constexpr int kRowsAhead = 8;

}  // namespace

AlbumListRows BuildAlbumListRows(const AlbumTable& table) {
    BuildAlbumOrder(table.m_albums, table.m_nAlbums);
    AlbumListRows rows;
    rows.texts.reserve(table.m_nAlbums);
    for (int row = 0; row < table.m_nAlbums; ++row) {
        // The marker looks at every song of the album, in arrays the scan's
        // threads made: those of an album some rows on are asked for now, so
        // that the looks do not wait on memory one album after another.
        if (row + kRowsAhead < table.m_nAlbums)
            __builtin_prefetch(table.m_albums[g_albumOrder[row + kRowsAhead].nAlbum].m_pSongInfo.data());
        const CAlbum& album = table.m_albums[g_albumOrder[row].nAlbum];
        rows.texts.push_back(AlbumRowText(AlbumRowMarker(album), album.m_pszName));
        if (album.m_bSelected != 0) rows.selected.push_back(row);
    }
    return rows;
}

std::vector<int> SlotsOfRows(const std::vector<int>& rows) {
    std::vector<int> slots;
    slots.reserve(rows.size());
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(g_albumOrder.size())) slots.push_back(g_albumOrder[row].nAlbum);
    return slots;
}

void StoreSelectedRows(AlbumTable& table, const std::vector<int>& selectedRows) {
    for (int a = 0; a < table.m_nAlbums; ++a) table.m_albums[a].m_bSelected = 0;
    for (int slot : SlotsOfRows(selectedRows)) table.m_albums[slot].m_bSelected = 1;
}
