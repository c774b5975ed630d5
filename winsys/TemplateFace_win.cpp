#include "winsys/TemplateFace.hpp"

#include <QStringList>

void ChooseTemplateFace(QFont& font, const char* family) {
    // "MS Sans Serif" is a raster face on Windows (and in Wine's standard fonts): its cells
    // at 8 points make the dialogs a third larger and it cannot be scaled with the display.
    // Windows itself substitutes its TrueType successor, then Tahoma, for dialogs; so do we,
    // and no face is ever taken from a raster font.
    QStringList families;
    if (QString::fromLatin1(family).compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) != 0)
        families << QString::fromLatin1(family);
    families << QStringLiteral("Microsoft Sans Serif") << QStringLiteral("Tahoma") << QStringLiteral("Arial");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif, QFont::ForceOutline);
}
