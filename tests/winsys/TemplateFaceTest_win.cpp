// The dialogs' template font on Windows: "MS Sans Serif" is a raster face there (Wine's standard
// fonts have it too), whose 8-point cells would make every dialog a third larger. The dialogs take
// its TrueType successor or Tahoma instead, with the classic base units of 6 x 13.

#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>

#include "winsys/DialogUnits.hpp"

namespace {

// The offscreen platform of the window tests has no font of the system, so this checks the choice
// itself; the Wine end-to-end tests see the faces it resolves to (Tahoma there).
TEST(TemplateFaceTest, MsSansSerifBecomesItsTrueTypeSuccessorThenTahoma) {
    const QFont font = DialogFont("MS Sans Serif", 8);
    const QStringList families = font.families();
    ASSERT_GE(families.size(), 2);
    EXPECT_EQ(families[0], QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(families[1], QStringLiteral("Tahoma"));
    EXPECT_FALSE(families.contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive));
    EXPECT_TRUE(font.styleStrategy() & QFont::ForceOutline);  // never a raster face, whatever is installed
    EXPECT_EQ(font.pixelSize(), 11);  // 8 points at 96 dots per inch; Qt scales it with the display
}

// Another face a template names is kept, ahead of the fallbacks.
TEST(TemplateFaceTest, OtherFacesAreKept) {
    EXPECT_EQ(DialogFont("Tahoma", 8).families().first(), QStringLiteral("Tahoma"));
}

}  // namespace
