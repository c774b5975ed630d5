#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <thread>
#include <vector>

#include "album/ParallelArtistReader.hpp"
#include "support/TempDir.hpp"

namespace {

// A reader sized by itself on a thread that may run on one processor only, as
// under `taskset -c 0`: it starts no worker, and the scan's own thread still
// lists every artist folder and reads every song, in order.
TEST(ParallelArtistReaderTest, OnOneProcessorTheScansThreadListsAndReadsEverything) {
    TempDir dir;
    constexpr int kArtists = 20;
    constexpr int kSongs = 15;
    std::vector<std::string> artists;
    for (int a = 0; a < kArtists; ++a) {
        artists.push_back("Artist" + std::to_string(a));
        for (int s = 0; s < kSongs; ++s)
            dir.WriteFile("M/" + artists.back() + "/Album/s" + std::to_string(s) + ".mp3", SongBytes(a + s + 1, 300));
    }

    bool pinned = false;
    std::size_t workers = 1;
    std::vector<ArtistListing> listings;
    std::thread scanning([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) return;
        int first = 0;
        while (!CPU_ISSET(first, &set)) ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        pinned = sched_setaffinity(0, sizeof set, &set) == 0;
        ScanSettings settings;
        settings.readTrackNumbers = true;
        ParallelArtistReader reader(dir / "M/", artists, settings, 3000);
        for (int a = 0; a < kArtists; ++a) listings.push_back(reader.Take(static_cast<std::size_t>(a)));
        workers = reader.Workers();
    });
    scanning.join();
    ASSERT_TRUE(pinned);
    EXPECT_EQ(workers, 0u);
    ASSERT_EQ(listings.size(), static_cast<std::size_t>(kArtists));
    for (int a = 0; a < kArtists; ++a) {
        ASSERT_EQ(listings[a].albums.size(), 1u) << a;
        const ScannedSongs& album = listings[a].albums[0].songs;
        ASSERT_EQ(album.names.size(), static_cast<std::size_t>(kSongs)) << a;
        ASSERT_EQ(album.infos.size(), album.names.size()) << a;
        EXPECT_TRUE(album.messages.empty()) << a;
        for (std::size_t i = 0; i < album.names.size(); ++i) {
            // Every song read: its track is its number's in the tag (in track order, which is s0, s1, s2, ...).
            const int s = std::stoi(album.names[i].substr(1));
            EXPECT_EQ(s, static_cast<int>(i)) << a;
            EXPECT_EQ(album.infos[i].track, a + s + 1) << a << " " << i;
        }
    }
}

}  // namespace
