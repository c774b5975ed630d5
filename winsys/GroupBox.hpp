#pragma once
// A group box as the system draws it: a frame whose top line runs through the middle
// of the caption, the caption standing on it at the left.

class QString;
class QWidget;

QWidget* CreateGroupBox(QWidget* parent, const QString& caption);
