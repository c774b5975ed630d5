// The Windows side of the track reader's file access.

#include <windows.h>

#include "winsys/TrackFile.hpp"

TrackByteResult ReadSecondLastByte(const std::string& path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened: it fails as a file would.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {TrackByteResult::OpenFailed, 0};
    TrackByteResult result{TrackByteResult::ReadFailed, 0};
    LARGE_INTEGER size{};
    // Only a file on disk has a last-but-one byte to read; a pipe or a device is never waited on.
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 2) {
        OVERLAPPED at{};
        const ULONGLONG offset = static_cast<ULONGLONG>(size.QuadPart - 2);
        at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        if (ReadFile(file, &result.byte, 1, &read, &at) && read == 1) result.status = TrackByteResult::Ok;
    }
    CloseHandle(file);
    return result;
}
