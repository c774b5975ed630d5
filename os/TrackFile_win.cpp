// The Windows side of the track reader's file access.

#include <windows.h>

#include "os/TrackFile.hpp"

#include "os/ListedFolder.hpp"
#include "os/WinText.hpp"

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

TrackFile::TrackFile(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return;
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened: it fails as a file would.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    m_handle = reinterpret_cast<std::intptr_t>(file);
    LARGE_INTEGER size{};
    // Only a file on disk has bytes to read; a pipe or a device is never waited on.
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0) {
        m_status = Opened;
        m_size = static_cast<std::uint64_t>(size.QuadPart);
    } else {
        m_status = NotRegular;
    }
}

// Windows opens no file relative to a folder through its documented calls: by
// the path. Its open asks the type and size anyway, listed or not.
TrackFile::TrackFile(const ListedFolder& folder, const std::string& name, bool /*listedAsFile*/)
    : TrackFile(folder.Path() + "/" + name) {}

TrackFile::~TrackFile() {
    if (m_handle != -1) CloseHandle(HandleOf(m_handle));
}

std::uint64_t TrackFile::Size() const { return m_size.value_or(0); }

// One read: a file on disk read synchronously comes back short only at its end.
std::optional<std::size_t> TrackFile::ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) const {
    if (m_status != Opened) return std::nullopt;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD read = 0;
    // The reader asks for a few KiB at most.
    if (ReadFile(HandleOf(m_handle), into, static_cast<DWORD>(count), &read, &at)) return read;
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;  // asked from the end of the file on
    return std::nullopt;
}

bool TrackFile::ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) const {
    if (m_status != Opened) return false;
    std::size_t done = 0;
    while (done < count) {
        const std::optional<std::size_t> got = ReadUpTo(offset + done, count - done, into + done);
        if (!got || *got == 0) return false;  // an error, or the file got shorter meanwhile
        done += *got;
    }
    return true;
}
