#include "os/CodePage.hpp"

// Names on POSIX are bytes: they are stored and written as they are.
std::string CodePageToUtf8(std::string_view bytes, unsigned) { return std::string(bytes); }

std::optional<std::string> Utf8ToCodePage(std::string_view text, unsigned) { return std::string(text); }

// A stored line is program text already, whatever its bytes.
std::string_view StoredLineAsText(std::string_view line, std::string&) { return line; }
