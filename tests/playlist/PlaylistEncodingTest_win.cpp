// MyList.m3u on Windows, with the system's code page and short names: every song
// named exactly once, every entry naming its own file, read as the players read it.

#include <gtest/gtest.h>

#include <windows.h>

#include <numeric>
#include <set>

#include "os/CodePage.hpp"
#include "playlist/PlaylistEncoding.hpp"
#include "support/TempDir.hpp"
#include "support/WideNames_win.hpp"

namespace {

std::vector<std::string> EntriesOf(const std::string& bytes) {
    std::vector<std::string> entries;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n\r\n", at);
        if (end == std::string::npos) break;
        entries.push_back(bytes.substr(at, end - at));
        at = end + 4;
    }
    return entries;
}

enum class Form { AsItIs, Short };

struct Song {
    std::string relative;
    Form form;
};

// The form each kind of name takes in code page 1252.
std::vector<Song> Songs() {
    const std::string latin = "Musik\\";
    const std::string longAscii = std::string(110, 'L') + "\\" + std::string(110, 'M') + "\\" + std::string(90, 'N');
    return {
        {latin + kPlainSong, Form::AsItIs},            // ASCII
        {latin + kCafeSong, Form::AsItIs},             // é is in the page
        {latin + kMacronSong, Form::Short},            // best fit would name a.mp3
        {latin + kOsakaSong, Form::Short},             // best fit would name Osaka.mp3, which is not there
        {latin + kCjkSong, Form::Short},
        {latin + kEmojiSong, Form::Short},             // "?? riff.mp3" would name no file
        {kCjkFolder + "\\" + kPlainSong, Form::Short}, // a plain name in a CJK folder
        {LongFolder() + "\\" + kPlainSong, Form::Short},
        {longAscii + "\\" + kPlainSong, Form::Short},  // in the page, but longer than the players' paths
    };
}

TEST(PlaylistEncodingTest, EverySongIsNamedOnceByAnEntryThePlayersRead) {
    ASSERT_EQ(GetACP(), 1252u) << "the test preset runs Wine with LC_ALL=C.UTF-8: UTF-8 file names on the host, code page 1252";
    TempDir dir;
    const std::vector<Song> songs = Songs();
    std::vector<std::string> paths;
    for (const Song& song : songs) paths.push_back(dir.WriteFile(song.relative, song.relative));
    std::vector<int> order(paths.size());
    std::iota(order.begin(), order.end(), 0);

    const std::string bytes = PlaylistBytes(paths, order);
    ASSERT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "a volume with short names needs no UTF-8 playlist";
    const std::vector<std::string> entries = EntriesOf(bytes);
    ASSERT_EQ(entries.size(), paths.size());
    std::set<std::string> named;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Song& song = songs[i];
        const std::string& entry = entries[i];
        if (song.form == Form::AsItIs)
            EXPECT_EQ(entry, Utf8ToCodePage(paths[i], 1252)) << song.relative;
        else
            EXPECT_NE(CodePageToUtf8(entry, 1252), paths[i]) << song.relative;
        EXPECT_LE(entry.size(), kPlayerMaxPath) << song.relative;
        // Read as a player reads it, in the code page: the song's own file.
        const std::string named_path = CodePageToUtf8(entry, 1252);
        EXPECT_EQ(ReadFileBytes(named_path), song.relative) << entry;
        named.insert(named_path);
    }
    EXPECT_EQ(named.size(), paths.size());  // no entry names another song's file
}

}  // namespace
