#pragma once
// The classic C run-time generator: state = state * 214013 + 2531011 (32-bit),
// value = (state >> 16) & 0x7fff, so every value lies in 0..32767.

#include <cstdint>

void SeedRandom(std::uint32_t seed);
int NextRandom();

// The clock in whole seconds, as a seed.
std::uint32_t ClockSeconds();
