#include "winsys/DialogUnits.hpp"

#include "winsys/TemplateFace.hpp"

#include <QGuiApplication>
#include <QScreen>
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

qreal DisplayDpi() {
    // Qt scales whole windows by the screen's device pixel ratio; what remains of the
    // display's DPI beyond that is the logical DPI, 96 on an unscaled screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0;
    return dpi > 0 ? dpi : kClassicDpi;
}

QFont DialogFont(const char* family, int pointSize, qreal dpi) {
    QFont font;
    ChooseTemplateFace(font, family);  // the platform's faces for the template's
    font.setPixelSize(qRound(pointSize * dpi / 72));  // 11 pixels for 8 points at 96 DPI
    return font;
}

DialogUnits TemplateDialogUnits(qreal dpi) {
    // What the system gives the template font, "MS Sans Serif" 8, at 96 DPI. Measuring
    // the stand-in face would not do: its height rounds to 12 pixels, not 13.
    const int scaled = qRound(dpi * 1000);
    const int classic = qRound(kClassicDpi * 1000);
    DialogUnits units;
    units.baseX = DialogUnits::MulDiv(kTemplateBaseX, scaled, classic);
    units.baseY = DialogUnits::MulDiv(kTemplateBaseY, scaled, classic);
    return units;
}
