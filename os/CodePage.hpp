#pragma once
// The system's 8-bit code page (Windows' "ANSI" code page), the text of files
// that other programs and earlier versions wrote and of the playlists the
// players read. Program text is UTF-8; these convert at that boundary.

#include <optional>
#include <string>
#include <string_view>

// The code page of the system's settings (on Windows CP_ACP).
inline constexpr unsigned kSystemCodePage = 0;

// Text in a code page as program text. POSIX has no code page of its own: the
// bytes as they are.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage = kSystemCodePage);

// Program text in a code page, when every character converts exactly (never a
// best-fit or default character) and the bytes read back as the same text;
// nothing otherwise. POSIX: the bytes as they are.
std::optional<std::string> Utf8ToCodePage(std::string_view text, unsigned codePage = kSystemCodePage);

// A line of a stored file as program text: a line of UTF-8 text as it is, any
// other line read in the system code page (into `converted`, which the result
// then views). POSIX: the line as it is.
std::string_view StoredLineAsText(std::string_view line, std::string& converted);
