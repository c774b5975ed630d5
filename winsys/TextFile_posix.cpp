// The POSIX side of text files: opening, writing and the safe save.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "winsys/TextFile.hpp"

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The file a save really replaces: the target of a symbolic link, so the link stays.
std::string ResolveSaveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // realpath allocates the result itself, so a target of any length resolves.
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Opens an existing or new file for writing and empties it, only when it is a
// regular file: a device is not even opened (opening one can act, as a tape
// rewinds), and O_NONBLOCK keeps a FIFO swapped in meanwhile from blocking.
int OpenRegularForWriting(const std::string& path, int extraFlags) {
    struct stat before {};
    if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// The temporary file of a save: a short name of its own in the target's folder,
// so every valid target name can be saved; removed unless it was renamed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& folder) : m_path(folder + ".trackloom-XXXXXX") {
        m_fd = mkostemp(m_path.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            m_path.clear();
        }
    }
    ~TemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_path.empty()) ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return m_fd; }
    // Why the file could not be created.
    int Error() const { return m_error; }
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    bool RenameTo(const std::string& target) {
        if (std::rename(m_path.c_str(), target.c_str()) != 0) return false;
        m_path.clear();
        return true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

// The save where the folder takes no new file: the target itself is emptied and written.
SaveResult SaveInPlace(const std::string& target, std::string_view bytes) {
    const int fd = OpenRegularForWriting(target, 0);
    if (fd < 0) return SaveResult::OpenFailed;
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok ? SaveResult::Ok : SaveResult::WriteFailed;
}

}  // namespace

// Past the file-size limit the system sends SIGXFSZ, which ends the program by
// default; ignored, the write fails with EFBIG and is reported like any other.
void TreatFileSizeLimitAsError() {
    static const bool ignored = [] {
        signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

bool IsFolderPath(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OpenInputFile(std::ifstream& in, const std::string& path, std::ios::openmode mode) {
    // Only a regular file: a folder fails as on Windows, and a pipe would block the window.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    in.open(path, mode);
    return in.is_open();
}

OutputFile::~OutputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool OutputFile::Open(const std::string& path) {
    TreatFileSizeLimitAsError();
    m_fd = OpenRegularForWriting(path, O_CREAT);
    return m_fd >= 0;
}

bool OutputFile::Write(std::string_view bytes) { return m_fd >= 0 && WriteAll(m_fd, bytes); }

bool OutputFile::Close() {
    if (m_fd < 0) return false;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

SaveResult SaveFileSafely(const std::string& path, std::string_view bytes) {
    TreatFileSizeLimitAsError();
    const std::string target = ResolveSaveTarget(path);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    // Never replace what the user may not write, nor a FIFO, a device or a folder.
    if (exists && (!S_ISREG(old.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return SaveResult::OpenFailed;

    TemporaryFile temp(FolderOf(target));
    if (temp.Fd() < 0) {
        const bool folderRefusesNewFiles = temp.Error() == EACCES || temp.Error() == EPERM;
        return exists && folderRefusesNewFiles ? SaveInPlace(target, bytes) : SaveResult::OpenFailed;
    }
    (void)fchmod(temp.Fd(), exists ? (old.st_mode & 07777) : NewFileMode());  // failing to keep the mode is no reason to fail
    bool ok = WriteAll(temp.Fd(), bytes) && fsync(temp.Fd()) == 0;
    ok = temp.Close() && ok;
    ok = ok && temp.RenameTo(target);
    return ok ? SaveResult::Ok : SaveResult::WriteFailed;
}
