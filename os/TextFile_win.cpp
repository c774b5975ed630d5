// The Windows side of text files: opening, writing and the safe save. Files are
// opened in binary mode; the writers put CR LF into the bytes themselves.

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "os/TextFile.hpp"
#include "os/WinText.hpp"

namespace {

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : m_h(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return m_h; }
    bool Valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE Release() {
        const HANDLE h = m_h;
        m_h = INVALID_HANDLE_VALUE;
        return h;
    }
    bool Close() {
        if (!Valid()) return false;
        return CloseHandle(Release()) != 0;
    }

private:
    HANDLE m_h;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Errors that mean the user may not write there: the rights, a read-only file,
// a write-protected volume or medium.
bool IsPermissionError(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_PRIVILEGE_NOT_HELD ||
           error == ERROR_FILE_READ_ONLY;
}

// A folder, a device ("CON", "NUL") or a pipe is no regular file.
bool IsDiskFile(HANDLE file) { return GetFileType(file) == FILE_TYPE_DISK; }

// Opens an existing or new regular file for writing, emptied unless told to keep
// its bytes; a folder fails to open (no backup semantics), a device or a pipe is refused.
HANDLE OpenRegularForWriting(const std::wstring& path, DWORD disposition, bool keepBytes = false,
                             DWORD access = GENERIC_WRITE) {
    // Windows itself refuses to write a read-only file; asked first, the answer is
    // the same where the file system below would let an administrator write it.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    Handle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return INVALID_HANDLE_VALUE;
    if (!IsDiskFile(file.Get())) {
        SetLastError(ERROR_BAD_FILE_TYPE);
        return INVALID_HANDLE_VALUE;
    }
    if (!keepBytes && !SetEndOfFile(file.Get())) return INVALID_HANDLE_VALUE;
    return file.Release();
}

bool SetLength(HANDLE file, LONGLONG length) {
    LARGE_INTEGER at{};
    at.QuadPart = length;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The temporary file of a save: a short name of its own in the target's folder,
// so every valid target name can be saved; removed unless it was moved.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& folder) {
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const unsigned tag = (GetCurrentProcessId() * 7919u) ^ static_cast<unsigned>(GetTickCount64()) ^
                                 (++counter * 104729u);
            char name[16];
            std::snprintf(name, sizeof name, "%06x", tag & 0xffffffu);
            // Its own path may pass MAX_PATH where the target's does not.
            const std::optional<std::wstring> wide = WidePath(folder + ".trackloom-" + name);
            if (!wide) return;
            const std::wstring& path = *wide;
            const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                m_handle = h;
                m_path = path;
                return;
            }
            m_error = GetLastError();
            if (m_error != ERROR_FILE_EXISTS && m_error != ERROR_ALREADY_EXISTS) return;
        }
    }
    ~TemporaryFile() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
        if (!m_path.empty()) DeleteFileW(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    HANDLE Get() const { return m_handle; }
    const std::wstring& Path() const { return m_path; }
    // Why the file could not be created.
    DWORD Error() const { return m_error; }
    bool Close() {
        const HANDLE h = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return CloseHandle(h) != 0;
    }
    void Moved() { m_path.clear(); }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::wstring m_path;
    DWORD m_error = 0;
};

// The user may write the existing file, and it is a regular file.
bool CanReplace(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    return file.Valid() && IsDiskFile(file.Get());
}

// The first `count` bytes of the file (fewer where it is shorter).
bool ReadFront(HANDLE file, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    size_t done = 0;
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return false;
    while (done < count) {
        const size_t left = count - done;
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left), &read,
                      nullptr))
            return false;
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

// Writes `bytes` over the start of the file and puts them on disk.
bool WriteFrontToDisk(HANDLE file, std::string_view bytes) {
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && WriteAll(file, bytes) &&
           FlushFileBuffers(file);
}

// The save where the folder takes no new file: the target itself is written. A
// longer file gets its new end first, which takes its clusters at once, so a
// full disk fails before a byte of the old file changes; a write that fails all
// the same puts back the old bytes it covered (a longer old file loses its
// tail only once the new bytes are on disk). They are read first, so a file
// its user may write but not read is refused.
SaveResult SaveInPlace(const std::wstring& target, std::string_view bytes) {
    Handle file(OpenRegularForWriting(target, OPEN_EXISTING, true, GENERIC_READ | GENERIC_WRITE));
    LARGE_INTEGER oldSize{};
    if (!file.Valid() || !GetFileSizeEx(file.Get(), &oldSize)) return SaveResult::OpenFailed;
    const auto newSize = static_cast<LONGLONG>(bytes.size());
    const LONGLONG coveredSize = newSize < oldSize.QuadPart ? newSize : oldSize.QuadPart;
    std::string covered;
    if (!ReadFront(file.Get(), static_cast<size_t>(coveredSize), covered))
        return SaveResult::OpenFailed;
    if (newSize > oldSize.QuadPart && !SetLength(file.Get(), newSize)) {
        (void)SetLength(file.Get(), oldSize.QuadPart);
        return SaveResult::WriteFailed;
    }
    // Once the new bytes are on disk the file is saved: a close error after it is no failure.
    if (WriteFrontToDisk(file.Get(), bytes) && SetLength(file.Get(), newSize)) {
        (void)FlushFileBuffers(file.Get());
        return SaveResult::Ok;
    }
    // Failing too, the write-back leaves the same report: the file is not saved.
    if (WriteFrontToDisk(file.Get(), covered)) (void)SetLength(file.Get(), oldSize.QuadPart);
    (void)FlushFileBuffers(file.Get());
    return SaveResult::WriteFailed;
}

}  // namespace

// Windows has no file-size signal: a write beyond a quota or a full disk simply fails.
void TreatFileSizeLimitAsError() {}

OutputFile::~OutputFile() {
    if (m_fd >= 0) _close(m_fd);
}

bool OutputFile::Open(const std::string& path) {
    m_permissionRefused = false;
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return false;
    const HANDLE file = OpenRegularForWriting(*wide, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        m_permissionRefused = IsPermissionError(GetLastError());
        return false;
    }
    // The run time's descriptor owns the handle from here on, in binary mode.
    m_fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (m_fd < 0) CloseHandle(file);
    return m_fd >= 0;
}


bool OutputFile::Write(std::string_view bytes) {
    if (m_fd < 0) return false;
    return WriteAll(reinterpret_cast<HANDLE>(_get_osfhandle(m_fd)), bytes);
}

bool OutputFile::Close() {
    if (m_fd < 0) return false;
    const int fd = m_fd;
    m_fd = -1;
    return _close(fd) == 0;
}

SaveResult SaveFileSafely(const std::string& utf8Path, std::string_view bytes) {
    const std::optional<std::wstring> wide = WidePath(utf8Path);
    if (!wide) return SaveResult::OpenFailed;
    const std::wstring& path = *wide;
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // Never replace what the user may not write, nor a device or a folder.
    if (exists && !CanReplace(path)) return SaveResult::OpenFailed;

    TemporaryFile temp(FolderOf(utf8Path));
    if (temp.Get() == INVALID_HANDLE_VALUE)
        return exists && temp.Error() == ERROR_ACCESS_DENIED ? SaveInPlace(path, bytes) : SaveResult::OpenFailed;
    bool ok = WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get());
    temp.Close();  // once the bytes are flushed a close error is no failure
    if (ok) {
        // ReplaceFileW keeps the old file's attributes and rights; a new file is moved into place.
        ok = exists ? ReplaceFileW(path.c_str(), temp.Path().c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                   nullptr, nullptr) != 0
                    : MoveFileExW(temp.Path().c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (ok) temp.Moved();
    return ok ? SaveResult::Ok : SaveResult::WriteFailed;
}
