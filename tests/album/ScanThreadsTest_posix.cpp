#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "album/ScanThreads.hpp"
#include "album/ScanThreadsWork.hpp"

namespace {

// A thread kept between scans holds no copy of what the program had open when
// it started: once the program closes a pipe's writing end, the reading end
// sees it closed (a copy in a worker's table would keep it open for good).
TEST(ScanThreadsPosixTest, KeptThreadsHoldNoDescriptorOfTheProgram) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ScanThreads threads;
    RunOnEveryThread(threads, 3);
    ASSERT_EQ(close(ends[1]), 0);
    pollfd reading{ends[0], POLLIN, 0};
    ASSERT_EQ(poll(&reading, 1, 0), 1);
    EXPECT_NE(reading.revents & POLLHUP, 0);
    close(ends[0]);
}

// A child forked while the program keeps scan threads has none of them: its
// own work gets threads of its own and is done.
TEST(ScanThreadsPosixTest, AForkedChildRunsItsWorkOnThreadsOfItsOwn) {
    RunOnEveryThread(ScanThreads::Shared(), 4);
    const pid_t child = fork();
    if (child == 0) {
        ScanThreads& threads = ScanThreads::Shared();
        RunOnEveryThread(threads, 2);
        _exit(threads.Threads() == 2 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
