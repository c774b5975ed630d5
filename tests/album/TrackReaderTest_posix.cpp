#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "album/TrackReader.hpp"
#include "support/TempDir.hpp"

namespace {

// A reader sized by itself on a thread that may run on one processor only, as
// under `taskset -c 0`: it starts no pool and still reads every file, in order.
TEST(TrackReaderTest, OnOneProcessorTheListingThreadReadsEveryFile) {
    TempDir dir;
    constexpr int kSongs = 300;  // more than one hand-over of requests
    for (int i = 0; i < kSongs; ++i) dir.WriteFile("s" + std::to_string(i) + ".mp3", SongBytes(i % 200 + 1, 300));

    bool pinned = false;
    int poolSize = -1;
    std::vector<TrackTagsRead> results;
    std::thread reading([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) return;
        int first = 0;
        while (!CPU_ISSET(first, &set)) ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        pinned = sched_setaffinity(0, sizeof set, &set) == 0;
        poolSize = ParallelTrackReader::DefaultThreads();
        ParallelTrackReader reader;
        for (int i = 0; i < kSongs; ++i) reader.Request(dir.Path(), "s" + std::to_string(i) + ".mp3");
        results = reader.Finish();
    });
    reading.join();
    ASSERT_TRUE(pinned);
    EXPECT_EQ(poolSize, 0);
    ASSERT_EQ(results.size(), static_cast<size_t>(kSongs));
    for (int i = 0; i < kSongs; ++i) {
        EXPECT_EQ(results[i].status, TrackTagsRead::Ok) << i;
        EXPECT_EQ(results[i].track, i % 200 + 1) << i;
    }
}

}  // namespace
