/*
 * Answers the first help or version argument with its text, and stops looking there.
 */
#include "app/InfoOptions.hpp"

#include "app/UsageText.hpp"
#include "os/CommandLine.hpp"

std::optional<std::string> InfoRequested(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (IsHelpRequest(arg)) return UsageText();
        // Literals are joined here, so TRACKLOOM_VERSION must itself be a string literal.
        if (arg == "--version") return std::string("trackloom " TRACKLOOM_VERSION "\n");
    }
    return std::nullopt;
}
