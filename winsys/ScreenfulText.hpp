#pragma once
// The text a message box shows: no more than fits on the screen it opens on.

#include <QString>
#include <string>

class QWidget;

// `text` as a message box over `owner` (none: on the primary screen) shows it: a
// text longer than a screenful, measured with the box's font, is cut with "…".
QString ScreenfulOf(const std::string& text, const QWidget* owner);
