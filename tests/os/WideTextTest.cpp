#include <gtest/gtest.h>

#include "os/WideText.hpp"

namespace {

struct RoundTrip {
    const char* label;
    std::string utf8;
    std::u16string utf16;
};

class WideTextRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Every name converts both ways to exactly the other form.
TEST_P(WideTextRoundTrip, ConvertsBothWaysExactly) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    EXPECT_TRUE(IsUtf8Text(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Names, WideTextRoundTrip,
    ::testing::Values(RoundTrip{"Ascii", "a.mp3", u"a.mp3"},
                      RoundTrip{"Latin", "\xC4\x81.mp3 \xC5\x8Csaka", u"\u0101.mp3 \u014Csaka"},
                      RoundTrip{"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC\\\xE6\x9B\xB2.mp3", u"\u65E5\u672C\\\u66F2.mp3"},
                      // U+1F3B8, a surrogate pair in UTF-16.
                      RoundTrip{"Emoji", "\xF0\x9F\x8E\xB8 riff.mp3", u"\xD83C\xDFB8 riff.mp3"},
                      // A Windows name may hold a lone surrogate: it keeps its three bytes.
                      RoundTrip{"LoneSurrogate", "x\xED\xA0\xBDy", u"x\xD83Dy"},
                      RoundTrip{"LoneLowSurrogateFirst", "\xED\xBF\xBF\xED\xA0\x80", u"\xDFFF\xD800"},
                      RoundTrip{"Empty", "", u""}),
    [](const auto& info) { return std::string(info.param.label); });

// Bytes that are no UTF-8 text name no file: nothing, never a replacement character.
TEST(WideTextTest, RefusesBytesThatAreNoUtf8Text) {
    for (const std::string bad : {"caf\xE9", "\x80", "\xC0\xAF" /* overlong "/" */, "\xE6\x97" /* cut off */,
                                  "\xF4\x90\x80\x80" /* beyond U+10FFFF */, "\xFF",
                                  // a surrogate pair spelt as two three-byte sequences
                                  "\xED\xA0\xBD\xED\xBE\xB8"}) {
        EXPECT_FALSE(Utf8ToUtf16(bad)) << bad;
        EXPECT_FALSE(IsUtf8Text(bad)) << bad;
    }
}

// The first byte that is not ASCII is found wherever it stands, in a word read at once or after it.
TEST(WideTextTest, TheAsciiPrefixEndsAtTheFirstOtherByte) {
    for (size_t at = 0; at < 20; ++at) {
        std::string latin1(24, 'a');
        latin1[at] = '\xE9';
        EXPECT_EQ(AsciiPrefixLength(latin1), at);
        EXPECT_FALSE(IsUtf8Text(latin1)) << at;
        std::string utf8 = latin1;
        utf8.replace(at, 1, "\xC3\xA9");
        EXPECT_TRUE(IsUtf8Text(utf8)) << at;
    }
    EXPECT_EQ(AsciiPrefixLength(std::string(17, 'a')), 17u);
}

TEST(WideTextTest, ExtendedLengthFormOfFullPaths) {
    EXPECT_EQ(ExtendedLengthForm(u"C:\\music\\a.mp3"), u"\\\\?\\C:\\music\\a.mp3");
    EXPECT_EQ(ExtendedLengthForm(u"\\\\server\\share\\a.mp3"), u"\\\\?\\UNC\\server\\share\\a.mp3");
    EXPECT_EQ(ExtendedLengthForm(u"\\\\?\\C:\\a.mp3"), u"\\\\?\\C:\\a.mp3");
    EXPECT_EQ(ExtendedLengthForm(u"\\\\.\\pipe\\x"), u"\\\\.\\pipe\\x");
    EXPECT_EQ(ExtendedLengthForm(u"music\\a.mp3"), u"music\\a.mp3");  // not full: as it is
}

TEST(WideTextTest, PrefixComesOffForShowing) {
    EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\?\\C:\\music"), u"C:\\music");
    EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\?\\UNC\\server\\share"), u"\\\\server\\share");
    EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\?\\Volume{1}\\x"), u"\\\\?\\Volume{1}\\x");
    EXPECT_EQ(WithoutExtendedLengthPrefix(u"C:\\music"), u"C:\\music");
}

}  // namespace
