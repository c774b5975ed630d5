#pragma once
// A message of a command started without a window, where no one reads its
// standard error (a desktop action, a hotkey, a timer).

#include <string>

// Whether standard error is a terminal (a console on Windows).
bool ErrorGoesToTerminal();

// Shows `text` on the desktop: a notification on Linux (notify-send, where it
// is installed; started apart, never waited for), a message box on Windows.
void ShowDesktopNotice(const std::string& text);
