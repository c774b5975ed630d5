#include <gtest/gtest.h>

#include <windows.h>

#include "os/CodePage.hpp"

namespace {

struct CodePageCase {
    const char* label;
    unsigned codePage;
    std::string text;
    std::optional<std::string> bytes;  // nothing: no exact form
};

class CodePageConversion : public ::testing::TestWithParam<CodePageCase> {};

// Exactly or not at all: never the best-fit "a" for "ā", never "?" for what the page lacks.
TEST_P(CodePageConversion, ConvertsExactlyOrNotAtAll) {
    const CodePageCase& c = GetParam();
    EXPECT_EQ(Utf8ToCodePage(c.text, c.codePage), c.bytes);
    if (c.bytes) {
        EXPECT_EQ(CodePageToUtf8(*c.bytes, c.codePage), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageConversion,
    ::testing::Values(CodePageCase{"Ascii1252", 1252, "a.mp3", "a.mp3"},
                      CodePageCase{"Cafe1252", 1252, "caf\xC3\xA9.mp3", "caf\xE9.mp3"},
                      CodePageCase{"Macron1252", 1252, "\xC4\x81.mp3", std::nullopt},
                      CodePageCase{"Osaka1252", 1252, "\xC5\x8Csaka.mp3", std::nullopt},
                      CodePageCase{"Cjk1252", 1252, "\xE6\x9B\xB2.mp3", std::nullopt},
                      // Shift-JIS holds 曲 (0x8B 0xC8) but no emoji.
                      CodePageCase{"Cjk932", 932, "\xE6\x9B\xB2.mp3", "\x8B\xC8.mp3"},
                      CodePageCase{"Emoji932", 932, "\xF0\x9F\x8E\xB8 riff.mp3", std::nullopt},
                      CodePageCase{"Utf8Page", CP_UTF8, "\xF0\x9F\x8E\xB8", "\xF0\x9F\x8E\xB8"},
                      CodePageCase{"NoUtf8Text", 1252, "caf\xE9", std::nullopt},
                      CodePageCase{"Empty", 1252, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The tests run Wine in code page 1252 (the test preset pins its locale); the
// fallback reads in the system's page, whatever the page is.
TEST(CodePageTest, StoredLinesThatAreNoUtf8AreReadInTheSystemCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the test preset runs Wine with LC_ALL=C.UTF-8: UTF-8 file names on the host, code page 1252";
    std::string converted;
    EXPECT_EQ(StoredLineAsText("SONG=caf\xE9.mp3", converted), "SONG=caf\xC3\xA9.mp3");
    EXPECT_EQ(StoredLineAsText("NAME=\xC4hnlich \x80", converted), "NAME=\xC3\x84hnlich \xE2\x82\xAC");
    EXPECT_EQ(StoredLineAsText("NAME=Caf\xC3\xA9", converted), "NAME=Caf\xC3\xA9");
}

}  // namespace
