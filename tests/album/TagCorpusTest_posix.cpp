#include <gtest/gtest.h>

#include "support/TagLayouts.hpp"
#include "support/TempDir.hpp"

namespace {

// The track reader's fuzz target starts from the files of its table; after a
// change to the table, `tag_corpus_writer fuzz/corpus/track_tag` writes them again.
TEST(TagCorpusTest, TheFuzzSeedsAreTheTablesFiles) {
    const std::string corpus = std::string(TRACKLOOM_SOURCE_DIR) + "/fuzz/corpus/track_tag/";
    const std::vector<TagLayout> layouts = TagLayouts();
    for (const TagLayout& layout : layouts) {
        ASSERT_TRUE(FileExists(corpus + layout.name)) << layout.name;
        EXPECT_TRUE(ReadFileBytes(corpus + layout.name) == layout.bytes) << layout.name;
    }
    EXPECT_EQ(EntriesIn(corpus), static_cast<int>(layouts.size()));
}

}  // namespace
