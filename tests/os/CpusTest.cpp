#include <gtest/gtest.h>

#include <thread>

#include "os/Cpus.hpp"

namespace {

TEST(CpusTest, AQuotaLeavesTheProcessorsItPaysFor) {
    struct Case {
        const char* cpuMax;
        int cpus;
        int expected;
    };
    const Case cases[] = {
        {"max 100000", 15, 15},       // no quota
        {"200000 100000", 15, 2},
        {"150000 100000", 15, 2},     // a part of a processor counts as one
        {"50000 100000", 15, 1},
        {"1600000 100000", 4, 4},     // never more than the mask allows
        {"200000 100000\n", 15, 2},
        {"", 15, 15},                 // unreadable lines change nothing
        {"200000", 15, 15},
        {"x 100000", 15, 15},
        {"200000 0", 15, 15},
        {"-5 100000", 15, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(CpusWithinQuota(c.cpuMax, c.cpus), c.expected) << '"' << c.cpuMax << '"';
}

TEST(CpusTest, AllowedProcessorsAreAtLeastOneAndNoMoreThanTheMachineHas) {
    const int allowed = AllowedCpus();
    EXPECT_GE(allowed, 1);
    const unsigned hardware = std::thread::hardware_concurrency();
    if (hardware > 0) {
        EXPECT_LE(allowed, static_cast<int>(hardware));
    }
}

}  // namespace
