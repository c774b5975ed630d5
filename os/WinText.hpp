#pragma once
// For the Windows platform files only: program text (UTF-8) to the wide text of
// the system's calls and back, converted exactly (see WideText.hpp).

#include <optional>
#include <string>
#include <string_view>

// The wide form of program text; nothing when it is no UTF-8 text, which then
// names no file (the call fails as for a name that does not exist).
std::optional<std::wstring> WideText(std::string_view text);

// The wide form of a path, ready for the file calls: a path of MAX_PATH - 12
// characters or more is made full and given the extended-length prefix ("\\?\"),
// which those calls need to go beyond MAX_PATH.
std::optional<std::wstring> WidePath(std::string_view path);

// The full, normalised form of a path ("/" to "\", "." and ".." resolved), completed
// from the current folder or drive as the system's calls complete it.
std::optional<std::wstring> FullPath(const std::wstring& path);

// Program text of wide text from the system.
std::string Utf8Text(std::wstring_view text);

// Program text of a path from the system, its extended-length prefix taken off.
std::string Utf8PathText(std::wstring_view path);
