/*
 * Checks where standard error goes and shows notices in a message box, which holds the caller
 * until it is closed.
 */
#include "os/Notification.hpp"

#include <windows.h>

#include "os/WideText.hpp"

bool ErrorGoesToTerminal() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // Null means the process has no such handle.
    return error != nullptr && error != INVALID_HANDLE_VALUE && GetFileType(error) == FILE_TYPE_CHAR;
}

void ShowDesktopNotice(const std::string& text) {
    const std::optional<std::u16string> wide = Utf8ToUtf16(text);
    if (!wide) return;
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(wide->c_str()), L"Trackloom",
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}
