#include "os/MessageCut.hpp"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"

bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

std::string CutForDisplay(const std::string& text, size_t maxLines, size_t lineWidth) {
    if (lineWidth == 0) lineWidth = 1;
    size_t line = 0;    // the line the next character goes on, from 0
    size_t column = 0;  // characters on it so far
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!StartsCharacter(byte)) continue;
        if (byte == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (column == lineWidth) {  // the character wraps to the next line
            ++line;
            column = 0;
        }
        ++column;
        if (line < maxLines) continue;
        // The "…" ends the last line shown, not a line of its own.
        size_t kept = at;
        while (kept > 0 && (text[kept - 1] == '\n' || text[kept - 1] == '\r')) --kept;
        return text.substr(0, kept) + kEllipsis;
    }
    return text;
}
