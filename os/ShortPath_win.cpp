// The Windows side of short names: GetShortPathNameW.

#include <windows.h>

#include "os/ShortPath.hpp"
#include "os/WinText.hpp"

std::optional<std::string> ShortPathOf(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return std::nullopt;
    DWORD size = GetShortPathNameW(wide->c_str(), nullptr, 0);
    for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
        std::wstring shortPath(size, L'\0');
        const DWORD length = GetShortPathNameW(wide->c_str(), shortPath.data(), size);
        if (length == 0) break;
        if (length < size) {
            shortPath.resize(length);
            return Utf8PathText(shortPath);
        }
        size = length;  // renamed in between: once more, with the new size
    }
    return std::nullopt;
}
