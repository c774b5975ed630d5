#include <gtest/gtest.h>

#include "os/CodePage.hpp"

namespace {

// Names on POSIX are bytes: a line that is no UTF-8 keeps them, and a playlist
// entry is written as its bytes.
TEST(CodePageTest, PosixKeepsTheBytesAsTheyAre) {
    std::string converted;
    const std::string latin1 = "SONG=caf\xE9.mp3";
    EXPECT_EQ(StoredLineAsText(latin1, converted), latin1);
    EXPECT_EQ(Utf8ToCodePage(latin1), latin1);
    EXPECT_EQ(Utf8ToCodePage("\xE6\x9B\xB2.mp3"), "\xE6\x9B\xB2.mp3");
}

}  // namespace
