#pragma once
// What a launch plays without a window: the albums whose stored flags select
// them, as the album list shows them selected after a load.

#include <optional>
#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"

enum class PlayOrderKind { List, ShuffleSongs, ShuffleAlbums };

// The album list rows a launch takes: the stored selection in list order. For
// ShuffleAlbums only the rows that have an enabled song, in random order (the
// song shuffle's generator, seeded for this launch); each album's songs then
// keep their order.
std::vector<int> RowsToPlay(const AlbumTable& table, PlayOrderKind order);

// The entries of those rows in play order (ShuffleSongs: shuffled as the
// randomize button shuffles); nothing, after the message, when none is enabled.
std::optional<std::vector<std::string>> EntriesToPlay(const AlbumTable& table, PlayOrderKind order,
                                                      MessageSink& messages);

// The entries one a line, with the line end given.
std::string EntryLines(const std::vector<std::string>& entries, const std::string& lineEnd);
