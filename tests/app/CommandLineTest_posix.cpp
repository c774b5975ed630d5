// The command line on Linux: an absolute path begins with "/" and is a file name, not a flag.

#include <gtest/gtest.h>

#include "winsys/Document.hpp"

namespace {

TEST(CommandLineTest, TheFirstArgumentThatIsNoFlagIsTheFile) {
    CCommandLineInfo info;
    info.Parse({"/p", "-dde", "first.txt", "second.txt"});
    EXPECT_EQ(info.m_strFileName, "first.txt");
    CCommandLineInfo none;
    none.Parse({"/dde", "--x"});
    EXPECT_EQ(none.m_strFileName, "");
    CCommandLineInfo absolute;  // an absolute path is a file name, not a flag
    absolute.Parse({"/Embedding", "/home/user/music.txt", "other.txt"});
    EXPECT_EQ(absolute.m_strFileName, "/home/user/music.txt");
}

}  // namespace
