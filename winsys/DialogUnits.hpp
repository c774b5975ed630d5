#pragma once
// Dialog units to pixels as Windows converts them: MulDiv(x, base width, 4) and
// MulDiv(y, base height, 8), the base units being those of the template's font.

#include <QFont>
#include <QRect>

// The base units of the templates' font, "MS Sans Serif" 8, at 96 DPI: a 50 x 14
// button is 75 x 23 pixels.
constexpr int kTemplateBaseX = 6;
constexpr int kTemplateBaseY = 13;
constexpr qreal kClassicDpi = 96;

struct DialogUnits {
    // number * numerator / denominator on 64 bits, rounded to the nearest integer with
    // halves away from zero; -1 when the denominator is 0 or the result does not fit.
    // A member, so that it never meets the system's function of that name.
    static int MulDiv(int number, int numerator, int denominator);

    int baseX = kTemplateBaseX;
    int baseY = kTemplateBaseY;
    int X(int du) const { return MulDiv(du, baseX, 4); }
    int Y(int du) const { return MulDiv(du, baseY, 8); }
    // Each of position and size is converted on its own, as a template's controls are.
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
};

// The display's DPI in Qt's logical pixels: 96 unless the screen asks for more than
// Qt's device pixel ratio gives.
qreal DisplayDpi();
// The text font of a template's face and size at `dpi`: the face where it exists,
// else its metric twin.
QFont DialogFont(const char* family, int pointSize, qreal dpi = DisplayDpi());
// The template font's base units, scaled from 96 DPI to `dpi`.
DialogUnits TemplateDialogUnits(qreal dpi = DisplayDpi());
