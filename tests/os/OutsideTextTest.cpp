// Texts from outside: what a single-line box keeps of a pasted text.

#include <gtest/gtest.h>

#include "os/OutsideText.hpp"

namespace {

TEST(OutsideTextTest, APastedTextEndsAtItsFirstLineBreak) {
    struct CutCase {
        std::string_view pasted, kept;
    };
    const CutCase cases[] = {
        {"My Band\r\nPATH=/etc/\r\n", "My Band"},
        {"first\nsecond", "first"},
        {"a\rb", "a"},
        {"\nafter a break", ""},
        {"no break at all", "no break at all"},
        {"", ""},
    };
    for (const CutCase& c : cases) EXPECT_EQ(TextBeforeLineBreak(c.pasted), c.kept) << c.pasted;
}

}  // namespace
