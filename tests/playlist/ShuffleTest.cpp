/*
 * Checks the shuffle against a slow reference, the generator against known values, and the first
 * songs of launches in neighbouring seconds. ShuffleOrder takes a count and a source of numbers,
 * so a test can pass NextRandom or a prepared list. SeedRandom and SeedShuffle set the state that
 * NextRandom advances, so a test that needs a repeatable order must seed right before the shuffle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "playlist/Shuffle.hpp"
#include "os/Random.hpp"

namespace {

// The pick-and-remove from a shifting list, the plain quadratic form.
std::vector<int> ShiftingListShuffle(int count, const std::function<int()>& next) {
    std::vector<int> remaining(count);
    for (int k = 0; k < count; ++k) remaining[k] = k;
    std::vector<int> order;
    // Each round draws one number and picks among the i + 1 entries left; erasing closes the gap
    // and keeps the rest in order. With count 4 and picks 1, 1, 0, 0 the list 0 1 2 3 gives the
    // order 1, 2, 0, 3.
    for (int i = count - 1; i >= 0; --i) {
        const int c = ShufflePick(next(), i + 1);
        order.push_back(remaining[c]);
        remaining.erase(remaining.begin() + c);
    }
    return order;
}

TEST(ShuffleTest, GeneratorIsTheClassicRunTimeOne) {
    SeedRandom(1);
    // These are the well-known first values of rand in Microsoft's C run-time after srand(1).
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
}

TEST(ShuffleTest, SameSeedSameOrder) {
    SeedRandom(12345);
    const auto first = ShuffleOrder(50, NextRandom);
    SeedRandom(12345);
    EXPECT_EQ(ShuffleOrder(50, NextRandom), first);
}

TEST(ShuffleTest, EqualsTheShiftingListPickOnRandomInputs) {
    std::mt19937 rng(7);
    // Random counts, then counts at and around the 64-entry words the shuffle
    // counts in, and counts of many words.
    std::vector<int> counts;
    for (int trial = 0; trial < 200; ++trial) counts.push_back(static_cast<int>(rng() % 300));
    for (int count : {63, 64, 65, 127, 128, 129, 4095, 4096, 4097, 9000}) counts.push_back(count);
    for (const int count : counts) {
        std::vector<int> values(count);
        for (int& v : values) v = static_cast<int>(rng() % 32768);
        // Two separate indexes let both shuffles read the same numbers from the start. There are
        // just count numbers, so neither may draw more than one per entry.
        size_t a = 0, b = 0;
        EXPECT_EQ(ShuffleOrder(count, [&] { return values[a++]; }),
                  ShiftingListShuffle(count, [&] { return values[b++]; }))
            << count;
    }
}

TEST(ShuffleTest, EveryEntryReachesEveryPositionOverManySeeds) {
    constexpr int kCount = 5;
    bool seen[kCount][kCount] = {};
    // Seeds spread over the clock's range: neighbouring seconds start the generator alike.
    for (std::uint32_t i = 0; i < 2000; ++i) {
        // The multiplier is odd, so the product, wrapped to 32 bits, is a different seed for each
        // i.
        SeedRandom(i * 2654435761u);
        const auto order = ShuffleOrder(kCount, NextRandom);
        // With 2000 shuffles and 5 positions, an even shuffle puts each entry at each position
        // about 400 times, so a pair never seen means a bias and not bad luck.
        for (int pos = 0; pos < kCount; ++pos) seen[order[pos]][pos] = true;
    }
    for (int entry = 0; entry < kCount; ++entry)
        for (int pos = 0; pos < kCount; ++pos) EXPECT_TRUE(seen[entry][pos]) << entry << " at " << pos;
}

TEST(ShuffleTest, SmallCountsAndLargeCounts) {
    EXPECT_TRUE(ShuffleOrder(0, NextRandom).empty());
    EXPECT_EQ(ShuffleOrder(1, NextRandom), std::vector<int>{0});
    const auto order = ShuffleOrder(100000, NextRandom);  // no limit on entries
    // There are as many flags as entries, so if all of them end up set, each index occurred
    // exactly once.
    std::vector<bool> hit(order.size());
    for (int i : order) hit[i] = true;
    EXPECT_TRUE(std::all_of(hit.begin(), hit.end(), [](bool b) { return b; }));
}

// The first entry of launches in consecutive seconds, as the clock seeds them.
std::vector<int> FirstEntries(int count, std::uint32_t from, int seconds) {
    std::vector<int> firsts;
    for (int t = 0; t < seconds; ++t) {
        // Seeding again in each round makes every second a launch of its own; otherwise later
        // rounds would continue the first one's sequence.
        SeedShuffle(from + static_cast<std::uint32_t>(t));
        firsts.push_back(ShuffleOrder(count, NextRandom).front());
    }
    return firsts;
}

TEST(ShuffleTest, TheFirstSongChangesFromSecondToSecond) {
    for (const std::uint32_t start : {1766361600u, 1u, 0x7fffff00u}) {
        const std::vector<int> two = FirstEntries(2, start, 10);  // both orders within ten seconds
        EXPECT_NE(std::count(two.begin(), two.end(), 0), 0) << start;
        EXPECT_NE(std::count(two.begin(), two.end(), 1), 0) << start;

        const std::vector<int> many = FirstEntries(500, start, 120);
        // A difference of 1 fails too: after entry 120, the next second may start with neither 120
        // nor its neighbours 119 and 121.
        for (size_t t = 1; t < many.size(); ++t)
            EXPECT_GT(std::abs(many[t] - many[t - 1]), 1) << "second " << t << " after " << start;
    }
}

TEST(ShuffleTest, LaunchesWithinOneSecondAgree) {
    SeedShuffle(1766361600u);
    const auto first = ShuffleOrder(30, NextRandom);
    // The first shuffle has advanced the generator, so the same second must be seeded again to get
    // the same order.
    SeedShuffle(1766361600u);
    EXPECT_EQ(ShuffleOrder(30, NextRandom), first);
}

}  // namespace
