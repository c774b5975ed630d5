/*
 * Rewrites help text in one pass, deciding each line break by the character after it.
 */
#include "res/HelpBoxText.hpp"

std::string ConvertHelpText(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n') {
            out += c;
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\n') {
            out += "\r\n\r\n";
            // Consumes the second break of the pair, so of three in a row the third is judged by
            // what follows it.
            ++i;
        } else if (next == '\t' || next == ' ') {
            out += "\r\n";
        } else {
            out += ' ';
        }
    }
    return out;
}
