#include <gtest/gtest.h>

#include "album/ReaderPool.hpp"

namespace {

TEST(ReaderPoolTest, WarmReadsUseNoMoreWorkersThanAllowedProcessors) {
    struct Case {
        int allowedCpus;
        bool slowDisk;
        bool readTracks;
        int workers;
    };
    const Case cases[] = {
        {1, false, true, 0},                    // one processor: the listing thread reads
        {2, false, true, 2},
        {15, false, false, 15},
        {1000, false, true, kMostReaderThreads},
        {1000, false, false, kMostListingThreads},
        {0, false, true, 0},                    // nothing known is read as one processor
        {1, true, true, kMostReaderThreads},    // reads wait on the disk: the pool grows
        {2, true, true, kMostReaderThreads},
        {64, true, true, kMostReaderThreads},
        {2, true, false, kMostListingThreads},  // listings alone gain less from many at once
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReaderPoolLimit(c.allowedCpus, c.slowDisk, c.readTracks), c.workers)
            << c.allowedCpus << " processors, slow disk " << c.slowDisk << ", reading " << c.readTracks;
}

TEST(ReaderPoolTest, OnlyReadsThatSleptAreSeenWaitingOnTheDisk) {
    using std::chrono::microseconds;
    struct Case {
        microseconds elapsed;
        std::size_t reads;
        long waits;
        bool slow;
    };
    const Case cases[] = {
        {microseconds(80), 8, 0, false},       // from the cache
        {microseconds(80), 8, -1, false},
        {microseconds(20000), 8, 8, true},     // every read slept: the disk
        {microseconds(20000), 8, 4, true},
        {microseconds(20000), 8, 3, false},    // slow, but the thread rarely slept:
        {microseconds(20000), 8, 0, false},    // it waited for a processor
        {microseconds(20000), 8, -1, true},    // no counts kept: time alone decides
        {microseconds(320), 8, 8, false},      // 40 us a read, though it slept: still the cache
        {microseconds(321), 8, 8, true},       // a solid-state disk's reads
        {microseconds(4000), 33, 35, true},    // cold folders on a solid-state disk, as measured
        {microseconds(1600), 8, -1, false},    // no counts kept: 200 us a read is still the cache
        {microseconds(1601), 8, -1, true},
        {microseconds(20000), 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsWaitedOnDisk(c.elapsed, c.reads, c.waits), c.slow)
            << c.elapsed.count() << " us, " << c.reads << " reads, " << c.waits << " waits";
}

}  // namespace
