#include <gtest/gtest.h>

#include "album/TrackReader.hpp"
#include "os/Separator.hpp"
#include "support/SpecialFile.hpp"
#include "support/TempDir.hpp"

namespace {

bool Same(const TrackTagsRead& a, const TrackTagsRead& b) { return a.status == b.status && a.track == b.track; }

// Files of every outcome, many more than one hand-over to the workers holds.
std::vector<std::string> MixedFiles(const TempDir& dir) {
    std::vector<std::string> paths;
    for (int i = 0; i < 500; ++i) {
        std::string name = "f";  // built in steps: GCC 12 warns wrongly on "f" + std::to_string(i)
        name += std::to_string(i) + ".mp3";
        switch (i % 7) {
            case 0: paths.push_back(dir.WriteFile(name, "x")); break;
            case 1: paths.push_back(dir.MakeDir(name)); break;
            case 2: paths.push_back(dir / ("missing" + name)); break;
            case 3:
                paths.push_back(dir / name);
                MakeFifo(paths.back());  // where the system has none, the name stays missing
                break;
            default: paths.push_back(dir.WriteFile(name, SongBytes(i % 256, 2 + i))); break;
        }
    }
    return paths;
}

TEST(TrackReaderTest, ResultsComeInRequestOrderWhateverThePoolSize) {
    TempDir dir;
    const std::vector<std::string> paths = MixedFiles(dir);
    std::vector<TrackTagsRead> expected;
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        expected.push_back(ReadTrackTags(path));
        names.push_back(path.substr(dir.Path().size()));
    }

    for (int threads : {1, 2, 16, 0}) {
        ParallelTrackReader reader(threads);
        for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(reader.Request(dir.Path(), names[i]), i);
        const std::vector<TrackTagsRead> results = reader.Finish();
        ASSERT_EQ(results.size(), expected.size());
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(reader.Path(i), dir.Path() + "/" + names[i]);
            EXPECT_TRUE(Same(results[i], expected[i])) << names[i] << " with " << threads << " threads";
        }
    }
}

TEST(TrackReaderTest, NoRequestsAndAbandonedReadsEndCleanly) {
    EXPECT_TRUE(ParallelTrackReader(4).Finish().empty());
    TempDir dir;
    const std::vector<std::string> paths = MixedFiles(dir);
    ParallelTrackReader abandoned(4);
    for (const std::string& path : paths) abandoned.Request(path, "");
}  // the destructor waits for the reads under way

// On a disk known to be slow, workers list the folders the scan is about to list,
// besides reading; before any read has been seen to wait, they don't.
TEST(TrackReaderTest, FoldersAreListedAheadOnlyOnASlowDisk) {
    TempDir dir;
    for (const char* f : {"A/1.mp3", "B/1.mp3", "C/1.mp3"}) dir.WriteFile(f, SongBytes(5));
    ParallelTrackReader slow(4, ParallelTrackReader::Disk::AssumeSlow);
    ParallelTrackReader measured(4);
    for (const char* folder : {"A", "B", "C"}) {
        slow.ListAhead(dir / folder + kSeparator + "*");
        slow.Request(dir / folder, "1.mp3");
        measured.ListAhead(dir / folder + kSeparator + "*");
    }
    const std::vector<TrackTagsRead> results = slow.Finish();
    measured.Finish();
    EXPECT_EQ(slow.ListedAhead(), 3u);
    EXPECT_EQ(measured.ListedAhead(), 0u);
    ASSERT_EQ(results.size(), 3u);
    for (const TrackTagsRead& r : results) EXPECT_EQ(r.track, 5);
}

}  // namespace
