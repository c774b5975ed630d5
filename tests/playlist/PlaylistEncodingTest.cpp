#include <gtest/gtest.h>

#include <map>

#include "playlist/PlaylistEncoding.hpp"

namespace {

using ShortNames = std::map<std::string, std::string>;

// A system whose code page holds ASCII and "\xC3\xA9" (é, one byte 0xE9), and whose
// files have the short names the test gives them.
class FakeForms final : public PlaylistNameForms {
public:
    explicit FakeForms(ShortNames shortNames) : m_short(std::move(shortNames)) {}
    std::optional<std::string> InCodePage(const std::string& path) const override {
        std::string out;
        for (size_t i = 0; i < path.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(path[i]);
            if (c < 0x80) {
                out += path[i];
            } else if (path.compare(i, 2, "\xC3\xA9") == 0) {
                out += '\xE9';
                ++i;
            } else {
                return std::nullopt;
            }
        }
        return out;
    }
    std::optional<std::string> ShortPath(const std::string& path) const override {
        const auto it = m_short.find(path);
        if (it == m_short.end()) return std::nullopt;
        return it->second;
    }

private:
    ShortNames m_short;
};

const std::string kLongFolder = "C:\\" + std::string(280, 'd') + "\\";

struct EntryCase {
    const char* label;
    std::string path;
    std::optional<std::string> shortPath;
    std::optional<std::string> expected;
};

class PlaylistEntryForm : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PlaylistEntryForm, TakesTheFormThatConvertsExactly) {
    const EntryCase& c = GetParam();
    ShortNames shortNames;
    if (c.shortPath) shortNames[c.path] = *c.shortPath;
    EXPECT_EQ(PlaylistEntryInCodePage(c.path, FakeForms(shortNames)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaylistEntryForm,
    ::testing::Values(
        // In the code page: the path itself, even where a short name exists.
        EntryCase{"Ascii", "C:\\m\\a.mp3", "C:\\m\\A~1.MP3", "C:\\m\\a.mp3"},
        EntryCase{"InCodePage", "C:\\m\\caf\xC3\xA9.mp3", "C:\\m\\CAF~1.MP3", "C:\\m\\caf\xE9.mp3"},
        // Not in the code page (ā, CJK, emoji): the short path.
        EntryCase{"BestFitProne", "C:\\m\\\xC4\x81.mp3", "C:\\m\\A~1.MP3", "C:\\m\\A~1.MP3"},
        EntryCase{"Emoji", "C:\\m\\\xF0\x9F\x8E\xB8 riff.mp3", "C:\\m\\RIFF~1.MP3", "C:\\m\\RIFF~1.MP3"},
        // A short path that does not convert either (a part without a short name) is no form.
        EntryCase{"ShortPathNotInCodePage", "C:\\\xE6\x97\xA5\\\xE6\x9B\xB2.mp3", "C:\\\xE6\x97\xA5\\8A0B~1.MP3",
                  std::nullopt},
        EntryCase{"NoShortName", "C:\\m\\\xE6\x9B\xB2.mp3", std::nullopt, std::nullopt},
        // Longer than the players' paths: the short path where it is shorter.
        EntryCase{"LongWithShortName", kLongFolder + "a.mp3", "C:\\DDDDDD~1\\a.mp3", "C:\\DDDDDD~1\\a.mp3"},
        EntryCase{"LongWithoutShortName", kLongFolder + "a.mp3", std::nullopt, kLongFolder + "a.mp3"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each entry as it converts; the order and the CR LF layout as before.
TEST(PlaylistEncodingTest, EntriesInTheCodePageOrAsShortPaths) {
    const std::vector<std::string> entries = {"C:\\m\\a.mp3", "C:\\m\\\xC4\x81.mp3", "C:\\m\\caf\xC3\xA9.mp3"};
    const FakeForms forms(ShortNames{{"C:\\m\\\xC4\x81.mp3", "C:\\m\\A~1.MP3"}});
    EXPECT_EQ(PlaylistBytes(entries, {2, 0, 1}, forms),
              "C:\\m\\caf\xE9.mp3\r\n\r\nC:\\m\\a.mp3\r\n\r\nC:\\m\\A~1.MP3\r\n\r\n");
}

// One entry without a form that converts: the whole playlist in UTF-8, with its mark.
TEST(PlaylistEncodingTest, WithoutShortNamesTheWholePlaylistIsUtf8WithAMark) {
    const std::vector<std::string> entries = {"C:\\m\\caf\xC3\xA9.mp3", "C:\\m\\\xE6\x9B\xB2.mp3"};
    EXPECT_EQ(PlaylistBytes(entries, {0, 1}, FakeForms(ShortNames{})),
              "\xEF\xBB\xBF"
              "C:\\m\\caf\xC3\xA9.mp3\r\n\r\nC:\\m\\\xE6\x9B\xB2.mp3\r\n\r\n");
}

// Entries kept as folder and name convert as their whole paths do: a folder out
// of ASCII, or a folder and a name each short but together too long for the players.
TEST(PlaylistEncodingTest, EntriesInPartsConvertAsTheirWholePaths) {
    const std::string longFolder = "C:\\" + std::string(200, 'd') + "\\";
    const std::string longName = std::string(100, 'n') + ".mp3";
    const std::vector<PlaylistEntryParts> parts = {
        {"C:\\caf\xC3\xA9\\", "a.mp3"}, {"C:\\m\\", "b.mp3"}, {longFolder, longName}};
    const FakeForms forms(ShortNames{{longFolder + longName, "C:\\DDDDDD~1\\NNNNNN~1.MP3"}});
    EXPECT_EQ(PlaylistBytes(parts, {1, 2, 0}, forms),
              "C:\\m\\b.mp3\r\n\r\nC:\\DDDDDD~1\\NNNNNN~1.MP3\r\n\r\nC:\\caf\xE9\\a.mp3\r\n\r\n");
    std::vector<std::string> whole;
    for (const PlaylistEntryParts& entry : parts) whole.push_back(std::string(entry.folder) + std::string(entry.name));
    EXPECT_EQ(PlaylistBytes(parts, {1, 2, 0}, forms), PlaylistBytes(whole, {1, 2, 0}, forms));
}

TEST(PlaylistEncodingTest, AnEmptyOrderIsAnEmptyPlaylist) {
    EXPECT_EQ(PlaylistBytes({"C:\\m\\a.mp3"}, {}, FakeForms(ShortNames{})), "");
}

}  // namespace
