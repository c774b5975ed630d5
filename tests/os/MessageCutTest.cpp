#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/MessageCut.hpp"

namespace {

struct CutCase {
    std::string text;
    size_t maxLines;
    size_t lineWidth;
    std::string shown;
};

// What fits is shown whole; a text of more lines, or of lines that wrap to more,
// ends with "…" after what fits, never inside a character.
TEST(MessageCutTest, ATextLongerThanAScreenfulIsCutWithAnEllipsis) {
    const std::string e = "\xE2\x80\xA6";
    const std::vector<CutCase> cases = {
        {"", 3, 10, ""},
        {"Can't open /a.cfg", 3, 20, "Can't open /a.cfg"},
        {"one\ntwo\nthree", 3, 10, "one\ntwo\nthree"},        // exactly full
        {"one\ntwo\nthree\nfour", 3, 10, "one\ntwo\nthree" + e},
        {"one\ntwo\nthree\n", 3, 10, "one\ntwo\nthree\n"},    // a last line end adds no line
        {"one\r\n\r\ntwo", 1, 10, "one" + e},                  // the "…" stays on the last line shown
        {"abcdefghij", 2, 5, "abcdefghij"},                    // two full lines
        {"abcdefghijk", 2, 5, "abcdefghij" + e},               // the eleventh wraps to a third
        {"ab\ncdefgh", 2, 3, "ab\ncde" + e},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 1, 2, "\xC3\xA9\xC3\xA9" + e},  // two-byte characters count once
        {"\xE2\x82\xAC\xF0\x9F\x8E\xB5x", 1, 2, "\xE2\x82\xAC\xF0\x9F\x8E\xB5" + e},
        {"\xFF\xFEz", 1, 2, "\xFF\xFE" + e},                   // bytes that are no UTF-8 count one each
        {"abc", 0, 10, e},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(CutForDisplay(c.text, c.maxLines, c.lineWidth), c.shown)
            << c.text << " in " << c.maxLines << " x " << c.lineWidth;
    }
}

TEST(MessageCutTest, AMessageOfMegabytesKeepsOnlyWhatAScreenHolds) {
    const std::string path = "/music/" + std::string(2u << 20, 'x') + ".cfg";
    const std::string shown = CutForDisplay("Can't open " + path, 40, 120);
    EXPECT_EQ(shown.size(), 40u * 120u + 3u);
    EXPECT_EQ(shown.rfind("Can't open /music/xxx", 0), 0u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "x\xE2\x80\xA6");
}

}  // namespace
