// The command line on every system: flags ("-" and "/" words) are passed over and
// the first other argument is the file.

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
}

}  // namespace
