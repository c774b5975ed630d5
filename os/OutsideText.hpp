#pragma once
// Texts that come from outside the program (settings, files, dialogs) end at their
// first NUL byte, as C texts do: a name with a hidden NUL would show one file and
// act on another.

#include <string_view>

// The part of `text` before its first NUL; all of it when it holds none.
constexpr std::string_view TextBeforeNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// The part of `text` before its first line break (CR or LF), as a single-line
// edit box of the system keeps of a text pasted into it.
constexpr std::string_view TextBeforeLineBreak(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }
