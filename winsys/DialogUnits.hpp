#pragma once
// Dialog units to pixels as Windows converts them: MulDiv(x, average character
// width, 4) and MulDiv(y, character height, 8), both from the dialog's font.

#include <QFont>
#include <QRect>

struct DialogUnits {
    // number * numerator / denominator on 64 bits, rounded to the nearest integer with
    // halves away from zero; -1 when the denominator is 0 or the result does not fit.
    // A member, so that it never meets the system's function of that name.
    static int MulDiv(int number, int numerator, int denominator);

    int baseX = 6;
    int baseY = 13;
    int X(int du) const { return MulDiv(du, baseX, 4); }
    int Y(int du) const { return MulDiv(du, baseY, 8); }
    // Each of position and size is converted on its own, as a template's controls are.
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
};

QFont DialogFont(const char* family, int pointSize);
DialogUnits MeasureDialogUnits(const QFont& font);
