// The command line on Linux: an absolute path begins with "/" and is a file name, not a flag.

#include <gtest/gtest.h>

#include "app/InfoOptions.hpp"
#include "winsys/Document.hpp"

namespace {

TEST(CommandLineTest, AnAbsolutePathIsTheFileNotAFlag) {
    CCommandLineInfo absolute;
    absolute.Parse({"/Embedding", "/home/user/music.txt", "other.txt"});
    EXPECT_EQ(absolute.m_strFileName, "/home/user/music.txt");
}

TEST(CommandLineTest, WhichArgumentsAskForTheHelp) {
    EXPECT_TRUE(InfoRequested({"--help"}));
    EXPECT_FALSE(InfoRequested({"/?"}));
    EXPECT_FALSE(InfoRequested({"/h", "-h"}));
}

}  // namespace
