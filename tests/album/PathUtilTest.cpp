#include <gtest/gtest.h>

#include "album/PathUtil.hpp"

namespace {

TEST(PathUtilTest, FolderOfPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Music\\-", "C:\\Music"}, {"C:/a/b", "C:/a"}, {"noseparator", "noseparator"},
        {"", ""},                      {"/", ""},          {"/home/u/Music/-", "/home/u/Music"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FolderOfPath(in), out) << in;
}

TEST(PathUtilTest, FolderToOpenKeepsARootsSeparator) {
    const std::string sep(1, kSeparator);
    const std::pair<std::string, std::string> cases[] = {
        {"", sep},  // cut from "/x.cfg"
        {"C:", "C:" + sep},
        {"C:\\Music", "C:\\Music"},
        {"C:/a/b", "C:/a/b"},
        {"/home/u/sets", "/home/u/sets"},
        {"sets", "sets"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FolderToOpen(in), out) << in;
}

TEST(PathUtilTest, NamePartOfPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Music\\Rock\\", "Music_Rock"}, {"C:\\Music\\", "C:_Music"}, {"\\", ""},
        {"/home/u/Music/", "u_Music"},       {"C:\\", "C:"},             {"/music/", "_music"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NamePartOfPath(in), out) << in;
}

TEST(PathUtilTest, SongFileNameIsLowerCaseMp3WithAName) {
    EXPECT_TRUE(IsSongFileName("a.mp3"));
    EXPECT_TRUE(IsSongFileName("x.mp3.mp3"));
    for (const char* name : {".mp3", "b.MP3", "song.Mp3", "Song.mp3.bak", "mp3", ""})
        EXPECT_FALSE(IsSongFileName(name)) << name;
}

}  // namespace
