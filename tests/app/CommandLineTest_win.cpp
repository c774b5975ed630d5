// The command line on Windows: an argument that begins with "/" is a flag, whatever follows.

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
    CCommandLineInfo slash;
    slash.Parse({"/Embedding", "/music/list.txt", "C:\\Music\\list.txt", "other.txt"});
    EXPECT_EQ(slash.m_strFileName, "C:\\Music\\list.txt");
}

}  // namespace
