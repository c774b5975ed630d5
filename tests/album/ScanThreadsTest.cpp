#include "album/ScanThreads.hpp"

#include <gtest/gtest.h>

#include <latch>

namespace {

// Pieces of work that only finish once all of them run at the same time get a
// thread each, and a second round of as many, handed over once the first is
// waited for, runs on the threads of the first.
TEST(ScanThreadsTest, WorkWithNoIdleThreadGetsANewOneAndDoneThreadsServeTheNext) {
    ScanThreads threads;
    constexpr int kWorkers = 6;
    for (int round = 0; round < 2; ++round) {
        ScanThreads::Group group;
        std::latch allRunning(kWorkers);
        for (int w = 0; w < kWorkers; ++w) ASSERT_TRUE(threads.Run(&group, [&] { allRunning.arrive_and_wait(); }));
        threads.Wait(group);
        EXPECT_EQ(threads.Threads(), static_cast<std::size_t>(kWorkers)) << round;
    }
}

}  // namespace
