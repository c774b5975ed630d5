#include <gtest/gtest.h>

#include "album/TrackReader.hpp"
#include "support/SpecialFile.hpp"
#include "support/TempDir.hpp"
#include "winsys/Separator.hpp"

namespace {

bool Same(const TrackByteResult& a, const TrackByteResult& b) { return a.status == b.status && a.byte == b.byte; }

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
    std::vector<TrackByteResult> expected;
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        expected.push_back(ReadSecondLastByte(path));
        names.push_back(path.substr(dir.Path().size()));
    }

    for (int threads : {1, 2, 16, 0}) {
        ParallelTrackReader reader(threads);
        for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(reader.Request(dir.Path(), names[i]), i);
        const std::vector<TrackByteResult> results = reader.Finish();
        ASSERT_EQ(results.size(), expected.size());
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(reader.Path(i), dir.Path() + kSeparator + names[i]);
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

}  // namespace
