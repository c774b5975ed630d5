#pragma once
// The album table: a fixed number of slots, the first m_nAlbums of them in use,
// and the rows of the album list that show them in name order.

#include <string>
#include <vector>

#include "album/Album.hpp"
#include "album/MessageSink.hpp"

class AlbumTable {
public:
    AlbumTable();

    std::vector<CAlbum> m_albums;  // kMaxAlbums slots
    int m_nAlbums = 0;

    bool Full() const { return m_nAlbums >= static_cast<int>(m_albums.size()); }
    // A command that adds albums begins: the full table is reported once per command.
    void BeginCommand() { m_limitReported = false; }
    void ReportAlbumLimit(MessageSink& messages);
    // The next free slot, counted at once; only while the table is not Full(). A
    // full table is the caller's to report, in its place among the caller's messages.
    CAlbum& AppendAlbum();
    // Empties every album in use; the table holds none after it.
    void Clear();
    // The same, the albums' texts and arrays freed on one of the scan's threads
    // (album/ScanThreads.hpp) meanwhile: giving back those of thousands of
    // albums took the window's thread about a millisecond. For Clear List: the
    // scan that usually comes next makes its albums on threads of its own, so
    // the frees meet few of its allocations. Load makes its albums on the
    // window's thread and frees the old ones first (freeing them meanwhile, the
    // two threads waited on each other in the allocator).
    void ClearFreeingElsewhere();
    // Removes the albums in `slots`; the others keep their order.
    void DeleteSlots(std::vector<int> slots);

private:
    bool m_limitReported = false;
};

// The album list of the table: a row per album in name order, and the rows of the
// selected albums. Rebuilds the map from rows to slots (g_albumOrder).
struct AlbumListRows {
    std::vector<std::string> texts;
    std::vector<int> selected;
};
AlbumListRows BuildAlbumListRows(const AlbumTable& table);

// The slots the list rows show, after BuildAlbumListRows.
std::vector<int> SlotsOfRows(const std::vector<int>& rows);

// Marks exactly the albums of the selected rows as selected.
void StoreSelectedRows(AlbumTable& table, const std::vector<int>& selectedRows);
