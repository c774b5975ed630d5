#pragma once
// The font configuration read on a thread of its own while the toolkit starts.

#include <thread>

// Starts reading the system's font configuration (on Linux fontconfig's, which parses
// some fifty files and takes milliseconds) on a thread of its own, so that it is ready
// when the first window measures its text. The toolkit's own first font look-up then
// finds it loaded; should it come first, each read is whole and one of them is kept.
// Where the toolkit reads no such configuration the thread does nothing. The thread
// joins when the returned object is destroyed.
std::jthread StartReadingFontConfig();
