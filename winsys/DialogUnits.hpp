#pragma once
// Dialog units to pixels as Windows converts them: x * average character
// width / 4, y * character height / 8, both from the dialog's font.

#include <QFont>
#include <QRect>

struct DialogUnits {
    int baseX = 6;
    int baseY = 13;
    int X(int du) const { return du * baseX / 4; }
    int Y(int du) const { return du * baseY / 8; }
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
};

QFont DialogFont(const char* family, int pointSize);
DialogUnits MeasureDialogUnits(const QFont& font);
