#pragma once
// "--play" and "--print": the launch of a selection file without any window or
// display. The messages the window would show go to standard error.

#include "app/CommandRequest.hpp"

// Runs a Play or Print request; returns the exit status (a started player ends
// the process with 0 itself).
int RunWithoutWindow(const CommandRequest& request);
