// The command line on Windows: an argument that begins with "/" is a flag, whatever follows.

#include <gtest/gtest.h>

#include "app/InfoOptions.hpp"
#include "winsys/Document.hpp"

namespace {

TEST(CommandLineTest, EveryArgumentBeginningWithASlashIsAFlag) {
    CCommandLineInfo slash;
    slash.Parse({"/Embedding", "/music/list.txt", "C:\\Music\\list.txt", "other.txt"});
    EXPECT_EQ(slash.m_strFileName, "C:\\Music\\list.txt");
}

TEST(CommandLineTest, WhichArgumentsAskForTheHelp) {
    EXPECT_TRUE(InfoRequested({"--help"}));
    EXPECT_TRUE(InfoRequested({"start.txt", "/?"}));
    EXPECT_FALSE(InfoRequested({"-?"}));
    EXPECT_FALSE(InfoRequested({"/h", "-h"}));
}

}  // namespace
