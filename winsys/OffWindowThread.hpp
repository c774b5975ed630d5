#pragma once
// Work that may wait on a file runs on a thread of its own, so the window goes on
// drawing itself meanwhile. The window takes no command while it runs: input
// waits until the work has ended, under the wait cursor.

#include <functional>

// Runs `work` on another thread and returns once it has ended. The work must not
// touch the window; what it has to show, it shows after.
void RunOffWindowThread(const std::function<void()>& work);
