/*
 * Fills only the first "%s"; a format without one comes back without the argument.
 */
#include "os/MessageText.hpp"

std::string FormatMessageText(const std::string& format, const std::string& argument) {
    const size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + argument + format.substr(at + 2);
}
