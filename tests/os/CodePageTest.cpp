#include <gtest/gtest.h>

#include "os/CodePage.hpp"

namespace {

// A line of UTF-8 text is taken as it is, whatever the code page.
TEST(CodePageTest, Utf8LinesAreReadAsTheyAre) {
    std::string converted;
    for (const std::string line : {"NAME=Caf\xC3\xA9", "SONG=\xE6\x9B\xB2.mp3", "SONG=\xF0\x9F\x8E\xB8 riff.mp3", ""})
        EXPECT_EQ(StoredLineAsText(line, converted), line);
}

}  // namespace
