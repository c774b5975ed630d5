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
        const AlbumFolderListing& album = listings[a].albums[0];
        ASSERT_TRUE(album.songs.has_value()) << a;
        ASSERT_EQ(album.tracks.size(), static_cast<std::size_t>(kSongs)) << a;
        for (std::size_t i = 0; i < album.songs->size(); ++i) {
            // Listed in name order: s0, s1, s10, s11, ..., s2, ...
            const int s = std::stoi((*album.songs)[i].name.substr(1));
            EXPECT_EQ(album.tracks[i].status, TrackTagsRead::Ok) << a << " " << i;
            EXPECT_EQ(album.tracks[i].track, a + s + 1) << a << " " << i;
        }
    }
}

}  // namespace
