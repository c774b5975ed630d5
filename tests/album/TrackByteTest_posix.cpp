/*
 * Checks that a named pipe nobody writes to gives ReadFailed instead of blocking the reader for
 * good.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "album/TrackByte.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackByteTest, APipeFailsWithoutHanging) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);
    EXPECT_EQ(ReadSecondLastByte(dir / "pipe.mp3").status, TrackByteResult::ReadFailed);
}

}  // namespace
