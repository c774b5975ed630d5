#pragma once
// The icon and bitmap resources, compiled into the program.

#include <QIcon>
#include <QPixmap>

QIcon ResourceIcon(int id);
// The device pixel ratio of the screens the program's windows are on.
qreal ScreenPixelRatio();
// A bitmap at its own size in logical pixels, with the pixels of `devicePixelRatio`.
QPixmap ResourceBitmap(int id, qreal devicePixelRatio = ScreenPixelRatio());
