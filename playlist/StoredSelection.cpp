/*
 * Turns the stored album selection into the songs a launch plays. EntriesToPlay gets its rows from
 * RowsToPlay, which shuffles whole albums where asked, and then orders the songs itself, so one
 * launch shuffles either albums or songs, not both.
 */
#include "playlist/StoredSelection.hpp"

#include "os/Random.hpp"
#include "playlist/Launch.hpp"
#include "playlist/Shuffle.hpp"

namespace {

std::vector<int> RowsWithEnabledSongs(const AlbumTable& table, const std::vector<int>& rows) {
    std::vector<int> kept;
    for (int row : rows)
        if (!PlaylistEntries(table, {row}).empty()) kept.push_back(row);
    return kept;
}

}  // namespace

std::vector<int> RowsToPlay(const AlbumTable& table, PlayOrderKind order) {
    const std::vector<int> selected = BuildAlbumListRows(table).selected;
    if (order != PlayOrderKind::ShuffleAlbums) return selected;
    // Albums without an enabled song are dropped before the shuffle, so they use up no random
    // draw.
    const std::vector<int> rows = RowsWithEnabledSongs(table, selected);
    SeedShuffle(ClockSeconds());
    std::vector<int> shuffled;
    // k is a position in `rows`, not a row: rows 2, 5, 9 taken in order 1, 2, 0 become 5, 9, 2.
    for (int k : ShuffleOrder(static_cast<int>(rows.size()), NextRandom)) shuffled.push_back(rows[k]);
    return shuffled;
}

std::optional<std::vector<std::string>> EntriesToPlay(const AlbumTable& table, PlayOrderKind order,
                                                      MessageSink& messages) {
    const std::vector<std::string> entries = PlaylistEntries(table, RowsToPlay(table, order));
    if (entries.empty()) {
        messages.Show("Please select some music from the list first");
        return std::nullopt;
    }
    SeedShuffle(ClockSeconds());
    std::vector<std::string> played;
    for (int k : PlayOrder(static_cast<int>(entries.size()), order == PlayOrderKind::ShuffleSongs))
        played.push_back(entries[k]);
    return played;
}

// The last entry gets the line end too; no entries give an empty string.
std::string EntryLines(const std::vector<std::string>& entries, const std::string& lineEnd) {
    std::string text;
    for (const std::string& entry : entries) text += entry + lineEnd;
    return text;
}
