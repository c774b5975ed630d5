#include "winsys/DialogUnits.hpp"

#include <QFontMetrics>
#include <QStringList>

QFont DialogFont(const char* family, int pointSize) {
    // The template's face rarely exists here; Liberation Sans has the metrics of the
    // classic dialog faces, so the dialog-unit layouts keep their proportions.
    QFont font;
    font.setFamilies(QStringList{QString::fromLatin1(family), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize((pointSize * 96 + 36) / 72);  // points at the classic 96 dots per inch
    return font;
}

DialogUnits MeasureDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = (width / 26 + 1) / 2;
    units.baseY = metrics.height();
    return units;
}
