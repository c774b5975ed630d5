#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "os/Cpus.hpp"

namespace {

// The processors of this thread's affinity mask.
std::vector<int> OwnProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// AllowedCpus() on a thread of its own whose mask holds only the first `count`
// of `cpus`, as `taskset` leaves a program; this thread's mask stays as it is.
int AllowedOnThreadPinnedTo(const std::vector<int>& cpus, std::size_t count) {
    int allowed = -1;
    std::thread pinned([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::size_t i = 0; i < count; ++i) CPU_SET(cpus[i], &set);
        if (sched_setaffinity(0, sizeof set, &set) == 0) allowed = AllowedCpus();
    });
    pinned.join();
    return allowed;
}

TEST(CpusTest, ARestrictedAffinityMaskIsWhatCounts) {
    const std::vector<int> cpus = OwnProcessors();
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(AllowedOnThreadPinnedTo(cpus, 1), 1);
    if (cpus.size() < 2) GTEST_SKIP() << "one processor only";
    // A cgroup quota may allow fewer processors than the mask holds, never more.
    const int two = AllowedOnThreadPinnedTo(cpus, 2);
    EXPECT_GE(two, 1);
    EXPECT_LE(two, 2);
}

}  // namespace
