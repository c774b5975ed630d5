/*
 * Pins down what is started for each player id. FormPlayerCommand turns an id, a folder and a
 * playlist path into a program and its arguments, or into nothing for an id it does not support.
 * JoinCommandLine and PosixArgumentVector then give the same command as one line or as separate
 * arguments.
 */
#include <gtest/gtest.h>

#include "playlist/PlayerCommand.hpp"
#include "os/Process.hpp"
#include "os/Separator.hpp"

namespace {

TEST(PlayerCommandTest, MusicMatchStartsWithTheUnquotedProgramPath) {
    const std::string folder = "c:/Program Files/MusicMatch/MusicMatch Jukebox/";
    const auto command = FormPlayerCommand(1, folder, folder + "MyList.m3u");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, folder + "mmjb.exe");
    // The folder contains blanks, yet only the playlist is quoted in the joined line. The argument
    // vector below carries no quotes at all.
    EXPECT_EQ(JoinCommandLine(command->args), folder + "mmjb.exe \"" + folder + "MyList.m3u\"");
    EXPECT_EQ(PosixArgumentVector(*command), (std::vector<std::string>{folder + "mmjb.exe", folder + "MyList.m3u"}));
}

TEST(PlayerCommandTest, WindowsMediaPlayerAlwaysBeginsWithTheBareName) {
    const auto command = FormPlayerCommand(0, "/opt/wmp/", "/opt/wmp/MyList.m3u");
    ASSERT_TRUE(command);
    // The program keeps its folder while the first argument is the bare name, so the two must not
    // be derived from each other.
    EXPECT_EQ(command->program, "/opt/wmp/wmplayer.exe");
    EXPECT_EQ(JoinCommandLine(command->args), "wmplayer.exe /play \"/opt/wmp/MyList.m3u\"");
    EXPECT_EQ(PosixArgumentVector(*command), (std::vector<std::string>{"wmplayer.exe", "/play", "/opt/wmp/MyList.m3u"}));
}

TEST(PlayerCommandTest, OtherIdsAreUnsupported) {
    EXPECT_FALSE(FormPlayerCommand(2, "", "MyList.m3u"));
    EXPECT_FALSE(FormPlayerCommand(-1, "", "MyList.m3u"));
}

TEST(PlayerCommandTest, BareProgramNamesComeFromTheCurrentFolder) {
    EXPECT_EQ(ResolveProgramPath("mmjb.exe"), std::string(".") + kSeparator + "mmjb.exe");
    // A drive or a folder in front means the name is not bare, so these two paths stay as they
    // are.
    EXPECT_EQ(ResolveProgramPath("c:mmjb.exe"), "c:mmjb.exe");
    EXPECT_EQ(ResolveProgramPath("dir/mmjb.exe"), "dir/mmjb.exe");
    // A path beginning with "-" would reach a script's interpreter as its options.
    EXPECT_EQ(ResolveProgramPath("-dir/mmjb.exe"), std::string(".") + kSeparator + "-dir/mmjb.exe");
    EXPECT_EQ(ResolveProgramPath("-mmjb.exe"), std::string(".") + kSeparator + "-mmjb.exe");
    EXPECT_FALSE(StartDetached("/nonexistent/mmjb.exe", {"mmjb.exe"}, "mmjb.exe"));
}

}  // namespace
