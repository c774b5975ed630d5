#pragma once
// Program text is UTF-8 on every platform; Windows takes names and paths in
// UTF-16. These convert between the two without loss and without any best-fit
// mapping: a name either converts exactly or not at all.
//
// Windows names are sequences of 16-bit units that need not be valid UTF-16 (a
// lone surrogate is allowed). Such a unit is carried in its three-byte UTF-8
// form (the generalised UTF-8 known as WTF-8), so every name listed from a
// folder opens again as the same file.

#include <optional>
#include <string>
#include <string_view>

// UTF-8 (with lone surrogates allowed) to UTF-16; nothing when the bytes are not
// such text (a stray byte, an overlong or cut-off sequence, a surrogate pair
// spelt as two three-byte sequences, a value beyond U+10FFFF).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate keeps its three-byte form.
std::string Utf16ToUtf8(std::u16string_view text);

// How many bytes at the start of `text` are ASCII.
size_t AsciiPrefixLength(std::string_view text);

// Whether the bytes are text that Utf8ToUtf16 accepts.
bool IsUtf8Text(std::string_view text);

// The extended-length form ("\\?\") of a full Windows path, which the wide file
// calls take beyond MAX_PATH: "C:\x" becomes "\\?\C:\x", "\\server\share\x"
// becomes "\\?\UNC\server\share\x"; a path already in a device form ("\\?\",
// "\\.\") or not full stays as it is. The path must already be normalised
// (separators "\", no "." or ".." parts), as the system's full-path call gives it.
std::u16string ExtendedLengthForm(std::u16string_view fullPath);

// A path as the program shows and stores it: the extended-length prefix of a
// drive or UNC path taken off again.
std::u16string WithoutExtendedLengthPrefix(std::u16string_view path);
