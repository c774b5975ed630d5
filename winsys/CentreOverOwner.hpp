#pragma once
// Keeps a dialog's outer frame centred over its owner's outer frame, as the system
// places dialogs and message boxes.

class QWidget;

// Centres `window`, a top-level window with an owner, when it is shown, and once more
// when the window system has told its frame (after the window manager's reply on X11).
void CentreOverOwner(QWidget* window);
