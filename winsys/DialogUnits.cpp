#include "winsys/DialogUnits.hpp"

#include <QFontMetrics>
#include <QStringList>
#include <cstdint>
#include <limits>

int DialogUnits::MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // Both factors fit in 32 bits, so the product and the rounding fit in 64.
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;  // halves away from zero
    if (rounded > std::numeric_limits<int>::max()) return -1;
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -rounded : rounded);
}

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
