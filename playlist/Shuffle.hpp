#pragma once
// The playlist shuffle: entries are picked one by one from the remaining ones.

#include <cstdint>
#include <functional>
#include <vector>

// Returns entry numbers 0..count-1 in play order. For i = count-1 down to 0 it
// draws r from `nextRandom` (0..32767) and takes the c-th remaining entry with
// c = floor(r * (i + 1) / 32768), so every remaining entry, the last included,
// can come next. Runs in O(n log n); the order equals removing from a shifting list.
std::vector<int> ShuffleOrder(int count, const std::function<int()>& nextRandom);

// The pick of one step: which of `remaining` entries comes next for value r.
inline int ShufflePick(int r, int remaining) {
    return static_cast<int>(static_cast<long long>(r) * remaining / 32768);
}

// Seeds the generator for a launch and draws one value to discard. The first
// value after seeding grows by only about 3 a second (214013 / 65536), so
// without the discard a shuffle would start with the same song, or its
// neighbour, for minutes or hours. Launches within one second still agree.
void SeedShuffle(std::uint32_t seconds);
