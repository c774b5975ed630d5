/*
 * Checks that ConvertHelpText joins lines broken by a single newline and keeps paragraph breaks
 * and indented lines as CR LF.
 */
#include <gtest/gtest.h>

#include "res/HelpBoxText.hpp"
#include "res/Templates.hpp"

namespace {

TEST(HelpBoxTextTest, ConversionTable) {
    // Newlines are taken in pairs first: of three in a row, two become a blank line and the third
    // a blank.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a b"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\n\tb", "a\r\n\tb"},
        {"a\n b", "a\r\n b"},
        {"a\n", "a "},
        {"a\n\n\nb", "a\r\n\r\n b"},
        {"a\n\n\tb", "a\r\n\r\n\tb"},
        {"a\r\nb", "a\r b"},
        {"no newlines", "no newlines"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ConvertHelpText(in), out) << in;
}

TEST(HelpBoxTextTest, StoredHelpTextShowsTitleBlankLineAndOneParagraph) {
    const std::string shown = ConvertHelpText(kGeneralHelpText);
    EXPECT_EQ(shown.rfind("\t\t\tTrackloom\r\n\r\nSelect the File then Add Music Directory", 0), 0u);
    EXPECT_NE(shown.find("to the list.  Double click"), std::string::npos);
    EXPECT_NE(shown.find("individual songs.  Selections"), std::string::npos);
    // Three tabs, nine letters and two CR LF pairs make 16 characters, so the search starts at the
    // paragraph.
    EXPECT_EQ(shown.find('\n', 16), std::string::npos);  // the paragraph itself has no line break
}

}  // namespace
