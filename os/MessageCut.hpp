#pragma once
// A message box shows at most a screenful. A longer text (a name of megabytes read
// from a file) is cut for display only; the text itself stays as it is.

#include <cstddef>
#include <string>

// The part of `text` that fits in `maxLines` lines of `lineWidth` characters, a
// line longer than the width counting as the lines it wraps to. A text that does
// not fit is cut at the start of a character (UTF-8) and ends with "…".
std::string CutForDisplay(const std::string& text, size_t maxLines, size_t lineWidth);
