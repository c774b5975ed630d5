// The conversions of the Windows platform files, at the boundary to the system.

#include <windows.h>

#include "os/WideText.hpp"
#include "os/WinText.hpp"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

std::wstring AsWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string AsUtf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// Below this length every call takes an ordinary path (CreateDirectoryW's limit).
constexpr size_t kLongPath = MAX_PATH - 12;

}  // namespace

std::optional<std::wstring> FullPath(const std::wstring& path) {
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length == 0) break;
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length;  // the current folder changed in between: once more, with the new size
    }
    return std::nullopt;
}

std::optional<std::wstring> WideText(std::string_view text) {
    const std::optional<std::u16string> wide = Utf8ToUtf16(text);
    if (!wide) return std::nullopt;
    return AsWide(*wide);
}

std::optional<std::wstring> WidePath(std::string_view path) {
    std::optional<std::wstring> wide = WideText(path);
    if (!wide || wide->size() < kLongPath) return wide;
    if (wide->rfind(L"\\\\?\\", 0) == 0) return wide;  // already in the extended form
    const std::optional<std::wstring> full = FullPath(*wide);
    if (!full) return wide;
    return AsWide(ExtendedLengthForm(AsUtf16(*full)));
}

std::string Utf8Text(std::wstring_view text) { return Utf16ToUtf8(AsUtf16(text)); }

std::string Utf8PathText(std::wstring_view path) { return Utf16ToUtf8(WithoutExtendedLengthPrefix(AsUtf16(path))); }
