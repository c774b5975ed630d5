#include "album/ScanThreads.hpp"

#include <gtest/gtest.h>

#include <future>

#include "album/ScanThreadsWork.hpp"

namespace {

// Work with no idle thread gets a new one, and a second round of as many,
// handed over once the first is waited for, runs on the threads of the first.
TEST(ScanThreadsTest, WorkWithNoIdleThreadGetsANewOneAndDoneThreadsServeTheNext) {
    ScanThreads threads;
    constexpr int kWorkers = 6;
    for (int round = 0; round < 2; ++round) {
        RunOnEveryThread(threads, kWorkers);
        EXPECT_EQ(threads.Threads(), static_cast<std::size_t>(kWorkers)) << round;
    }
}

// Trimming ends the idle threads beyond the count before it returns, and leaves
// a thread busy meanwhile to serve the next work rather than end on its own.
TEST(ScanThreadsTest, KeepAtMostEndsIdleThreadsAtOnceAndLeavesABusyOne) {
    ScanThreads threads;
    RunOnEveryThread(threads, 5);
    threads.KeepAtMost(3);
    EXPECT_EQ(threads.Threads(), 3u);

    ScanThreads::Group busy;
    std::promise<void> release;
    std::promise<void> running;
    ASSERT_TRUE(threads.Run(&busy, [&] {
        running.set_value();
        release.get_future().wait();
    }));
    running.get_future().wait();
    threads.KeepAtMost(0);
    EXPECT_EQ(threads.Threads(), 1u);
    release.set_value();
    threads.Wait(busy);
    EXPECT_EQ(threads.Threads(), 1u);
    RunOnEveryThread(threads, 1);
    EXPECT_EQ(threads.Threads(), 1u);
}

}  // namespace
