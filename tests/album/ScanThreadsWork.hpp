#pragma once
// Work for the tests of the kept scan threads.

#include <gtest/gtest.h>

#include <latch>

#include "album/ScanThreads.hpp"

// Pieces of work that only finish once all `count` run at the same time, so each
// holds a thread of its own; returns once they are done.
inline void RunOnEveryThread(ScanThreads& threads, int count) {
    ScanThreads::Group group;
    std::latch allRunning(count);
    for (int w = 0; w < count; ++w) ASSERT_TRUE(threads.Run(&group, [&] { allRunning.arrive_and_wait(); }));
    threads.Wait(group);
}
