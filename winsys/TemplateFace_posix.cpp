#include "winsys/TemplateFace.hpp"

#include <QStringList>

void ChooseTemplateFace(QFont& font, const char* family) {
    // The template's face rarely exists here; Liberation Sans has the metrics of the
    // classic dialog faces, so the dialog-unit layouts keep their proportions.
    font.setFamilies(QStringList{QString::fromLatin1(family), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
}
