/*
 * Defines the one table all sorts share, so they must not overlap.
 */
#include "album/SongOrder.hpp"

std::vector<SongOrderEntry> g_songOrder;
