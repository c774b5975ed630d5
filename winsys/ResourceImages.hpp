#pragma once
// The icon and bitmap resources, compiled into the program.

#include <QIcon>
#include <QPixmap>

QIcon ResourceIcon(int id);
QPixmap ResourceBitmap(int id);
