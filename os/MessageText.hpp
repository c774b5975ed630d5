#pragma once
// Fills the "%s" of a fixed message text with a path. Only the text is formatted,
// never the path, so a "%" in a name stays as it is.

#include <string>

std::string FormatMessageText(const std::string& format, const std::string& argument);
