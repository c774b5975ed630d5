/*
 * Returns a view into either `line` or `converted`, so both must outlive it.
 */
#include "os/CodePage.hpp"

#include "os/WideText.hpp"

std::string_view StoredLineAsText(std::string_view line, std::string& converted) {
    if (IsUtf8Text(line)) return line;
    converted = CodePageToUtf8(line);
    return converted;
}
