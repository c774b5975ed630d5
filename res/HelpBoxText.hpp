#pragma once

#include <string>
#include <string_view>

// Prepares help text for a wrapping text box: a single line break becomes a
// blank, so the box wraps the paragraph itself; a blank line and a line break
// before an indented line stay, written as CR LF.
std::string ConvertHelpText(std::string_view text);
