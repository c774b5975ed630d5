/*
 * Converts text between UTF-8 and UTF-16, and puts the extended-length prefix on Windows paths or
 * takes it off. Reading UTF-8 is one walk: ForEachCodePoint steps through the text while DecodeOne
 * checks and decodes the sequence at each step. Utf8ToUtf16 and IsUtf8Text both use that walk, so
 * they accept the same text. The functions share no state and can be called in any order.
 */
#include "os/WideText.hpp"

#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

struct Decoded {
    char32_t value = 0;
    size_t length = 0;  // 0: no valid sequence starts here
};

// The code point (or lone surrogate) that starts at `at`.
Decoded DecodeOne(std::string_view text, size_t at) {
    // The cast matters where char is signed: 0xE2 would otherwise be negative and pass as ASCII
    // below. The position must lie inside the text.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they are refused in the last
    // branch together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        // Six bits join per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to 0x110000: both are refused.
    // Surrogates pass, since a lone one is allowed.
    if (value < smallest || value > kMaxCodePoint) return {};
    return {value, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Calls `use` with each code point (or lone surrogate); false at the first
// sequence that is no such text.
template <typename Use>
bool ForEachCodePoint(std::string_view text, Use use) {
    bool afterHighSurrogate = false;
    for (size_t at = 0; at < text.size();) {
        const Decoded d = DecodeOne(text, at);
        // Earlier code points have already gone to the callback by now, so a caller must drop what
        // it gathered when this returns false.
        if (d.length == 0) return false;
        // A pair written as two three-byte sequences is a second spelling of a
        // four-byte one: refused, so each name has one spelling only.
        if (afterHighSurrogate && IsLowSurrogate(d.value)) return false;
        afterHighSurrogate = IsHighSurrogate(d.value);
        use(d.value);
        at += d.length;
    }
    return true;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const bool valid = ForEachCodePoint(text, [&](char32_t c) {
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the top ten bits give 0xD83D, the low ten 0xDE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    });
    if (!valid) return std::nullopt;
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate keeps its own three bytes
        }
    }
    return out;
}

size_t AsciiPrefixLength(std::string_view text) {
    // Eight bytes at a time: no byte of the word has its top bit set.
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    size_t at = 0;
    for (std::uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        // memcpy reads the word at any alignment. A word with a non-ASCII byte ends this loop, and
        // the next loop finds that byte's exact place.
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & kTopBits) break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

bool IsUtf8Text(std::string_view text) {
    // Plain ASCII, the common case, needs no decoding to tell.
    const size_t ascii = AsciiPrefixLength(text);
    // A cut after ASCII bytes never splits a sequence, so the walk can start there.
    return ascii == text.size() || ForEachCodePoint(text.substr(ascii), [](char32_t) {});
}

std::u16string ExtendedLengthForm(std::u16string_view fullPath) {
    // Device forms also begin with two backslashes, so they must be tested before the UNC case.
    if (StartsWith(fullPath, u"\\\\?\\") || StartsWith(fullPath, u"\\\\.\\")) return std::u16string(fullPath);
    if (StartsWith(fullPath, u"\\\\")) return u"\\\\?\\UNC\\" + std::u16string(fullPath.substr(2));
    // A path such as C:x, relative to the drive's current folder, fails this test and is returned
    // unchanged.
    const bool drivePath = fullPath.size() >= 3 && fullPath[1] == u':' && fullPath[2] == u'\\';
    if (drivePath) return u"\\\\?\\" + std::u16string(fullPath);
    return std::u16string(fullPath);
}

std::u16string WithoutExtendedLengthPrefix(std::u16string_view path) {
    if (StartsWith(path, u"\\\\?\\UNC\\")) return u"\\\\" + std::u16string(path.substr(8));
    if (StartsWith(path, u"\\\\?\\") && path.size() >= 7 && path[5] == u':' && path[6] == u'\\')
        return std::u16string(path.substr(4));
    return std::u16string(path);
}
