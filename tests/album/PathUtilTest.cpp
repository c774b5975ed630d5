/*
 * Checks the path helpers as pure string functions, with no file touched: tables of input and
 * expected output for cutting a folder, reopening it and naming an album from it, then checks of
 * song names and line breaks. Both slash kinds appear as separators in the tables, so the expected
 * results hold on every system.
 */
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

// An empty string or a bare drive is what remains when the file name is cut from a path in a root.
// The separator must come back, since "C:" alone means the drive's current folder on Windows.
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

// The last two parts are joined by an underscore. "/music/" gives "_music" because the part before
// its first slash is empty, while "C:\" has a single part and gets no underscore.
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

// A line break found wherever it lies in a name, short or long, word by word
// or in the tail; no other byte, near ones and ones with the top bit set
// included, counts as one.
TEST(PathUtilTest, HasLineBreakFindsCrAndLfAnywhereAndNothingElse) {
    EXPECT_FALSE(HasLineBreak(""));
    // Lengths 1 to 24 with the break at each position make 300 names for each break byte, covering
    // whole eight-byte words as well as shorter tails.
    for (const char breakByte : {'\n', '\r'})
        for (size_t length = 1; length <= 24; ++length)
            for (size_t at = 0; at < length; ++at) {
                std::string name(length, 'a');
                name[at] = breakByte;
                EXPECT_TRUE(HasLineBreak(name)) << length << " " << at;
            }
    std::string others;
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r') others += static_cast<char>(c);
    // The zero byte needs a counted string, as a literal would end at it. 0x8a and 0x8d are LF and
    // CR with the top bit set.
    others += std::string(1, '\0') + "\x8a\x8d\x0b\x0c\x09\x0e";
    // Each start shifts the bytes against the word boundaries; the shortest piece tested is two
    // bytes long.
    for (size_t from = 0; from + 1 < others.size(); ++from) EXPECT_FALSE(HasLineBreak(std::string_view(others).substr(from)));
}

}  // namespace
