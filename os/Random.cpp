/*
 * One process-wide state, replaced by seeding and advanced by each draw, without locking.
 */
#include "os/Random.hpp"

#include <ctime>

namespace {
std::uint32_t g_randomState = 1;
}

void SeedRandom(std::uint32_t seed) { g_randomState = seed; }

int NextRandom() {
    // Unsigned arithmetic wraps at 32 bits; state 1 becomes 2745024, which gives 41.
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7fff);
}

std::uint32_t ClockSeconds() { return static_cast<std::uint32_t>(std::time(nullptr)); }
