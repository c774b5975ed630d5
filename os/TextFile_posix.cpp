// The POSIX side of text files: opening, writing and the safe save.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "os/TextFile.hpp"

namespace {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (m_fd >= 0) ::close(m_fd);
            m_fd = other.Release();
        }
        return *this;
    }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    bool Close() { return Valid() && ::close(Release()) == 0; }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsLink(const std::string& path) {
    struct stat entry {};
    return lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

// The system's own view of an open file: /proc/self/fd/N.
std::string ProcPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The path the system gives an open file, every link in it resolved; empty where
// it can't tell (no /proc).
std::string NameOfOpenFile(int fd) {
    const std::string proc = ProcPathOf(fd);
    std::string name(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(proc.c_str(), name.data(), name.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < name.size()) {
            name.resize(static_cast<size_t>(n));
            return name;
        }
        name.resize(name.size() * 2);
    }
}

// The file a save writes: its name (never a link: the file itself) and, when it
// exists, what it is.
struct SaveTarget {
    std::string name;
    bool exists = false;
    struct stat old {};
};

// Finds the file a save of `path` writes. A link is followed only by opening the
// path, so the kernel's own rules for links apply (it refuses, for one, a link
// another user put into a shared sticky folder), and the name of the file it
// leads to is read from the open file, never from the link. False: the save is
// refused (a link the kernel won't follow, something that is no regular file).
bool FindSaveTarget(const std::string& path, SaveTarget& target) {
    // O_PATH opens nothing of the file itself: a device is not touched, a FIFO does not block.
    const FileDescriptor file(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!file.Valid()) {
        // Nothing of that name, or a link to nothing: a new file takes the name.
        if (errno != ENOENT) return false;
        target.name = path;
        target.exists = false;
        return true;
    }
    if (fstat(file.Get(), &target.old) != 0 || !S_ISREG(target.old.st_mode)) return false;
    target.name = IsLink(path) ? NameOfOpenFile(file.Get()) : path;
    struct stat named {};
    // The name must still lead to the file opened (a deleted file's /proc name does not).
    if (target.name.empty() || stat(target.name.c_str(), &named) != 0 || !SameFile(named, target.old)) return false;
    target.exists = true;
    return true;
}

// Opens an existing or new file for writing and empties it, only when it is a
// regular file: a device is not even opened (opening one can act, as a tape
// rewinds), and O_NONBLOCK keeps a FIFO swapped in meanwhile from blocking.
int OpenRegularForWriting(const std::string& path) {
    struct stat before {};
    if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.Valid()) return -1;
    struct stat st {};
    if (fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(file.Get(), 0) != 0) return -1;
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags != -1) fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return file.Release();
}

// A name of its own for a temporary file in `folder`: short, so every valid
// target name can be saved beside it. It need not be unpredictable: the link
// that claims it fails when the name is taken, and another is tried.
std::string TemporaryName(const std::string& folder) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long counter = 0;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 20) ^
                        (++counter * 2654435761ul);
    std::string name = folder + ".trackloom-";
    for (int i = 0; i < 6; ++i, mix /= sizeof kLetters - 1) name += kLetters[mix % (sizeof kLetters - 1)];
    return name;
}

// The new file of a save, in its target's folder. Where the file system can, it
// is written without a name (O_TMPFILE) and named only once complete, so a
// program killed meanwhile leaves nothing behind; elsewhere it is a named
// temporary file, removed on every way out of the save.
class NewFile {
public:
    explicit NewFile(const std::string& folder) : m_folder(folder) {
        m_fd = FileDescriptor(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        // The unnamed file gets its name through /proc; where /proc can't reach it, it could get none.
        if (m_fd.Valid() && ::access(ProcPathOf(m_fd.Get()).c_str(), F_OK) == 0) return;
        if (!m_fd.Valid() && !FileSystemLacksUnnamedFiles(errno)) {
            m_error = errno;
            return;
        }
        m_fd.Close();
        m_tempPath = folder + ".trackloom-XXXXXX";
        m_fd = FileDescriptor(mkostemp(m_tempPath.data(), O_CLOEXEC));
        if (!m_fd.Valid()) {
            m_error = errno;
            m_tempPath.clear();
        }
    }
    ~NewFile() {
        m_fd.Close();
        if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Fd() const { return m_fd.Get(); }
    // Why the file could not be made.
    int Error() const { return m_error; }

    // Gives the complete file the name `target`, replacing what has that name.
    bool PlaceAt(const std::string& target) {
        if (!m_tempPath.empty()) {
            if (!m_fd.Close() || std::rename(m_tempPath.c_str(), target.c_str()) != 0) return false;
            m_tempPath.clear();
            return true;
        }
        const bool placed = LinkAs(target) || (errno == EEXIST && ReplaceByLink(target));
        return m_fd.Close() && placed;
    }

private:
    // A kernel without O_TMPFILE takes it for O_DIRECTORY (EISDIR); a file system without it says EOPNOTSUPP.
    static bool FileSystemLacksUnnamedFiles(int error) {
        return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
    }

    // Names the unnamed file; fails with EEXIST when the name is taken.
    bool LinkAs(const std::string& name) const {
        return ::linkat(AT_FDCWD, ProcPathOf(m_fd.Get()).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }

    // A link cannot replace a file: the complete file takes a name of its own
    // and is then renamed over the old one in one step.
    bool ReplaceByLink(const std::string& target) const {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string temporary = TemporaryName(m_folder);
            if (!LinkAs(temporary)) {
                if (errno == EEXIST) continue;
                return false;
            }
            if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
            ::unlink(temporary.c_str());
            return false;
        }
        return false;
    }

    std::string m_folder;
    std::string m_tempPath;  // the named temporary file, where there is one
    FileDescriptor m_fd;
    int m_error = 0;
};

// The replacement keeps the old file's owner and group and then its mode (a
// change of owner clears set-id bits). False where the user may not give the
// new file that owner or group.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    (void)fchmod(fd, old.st_mode & 07777);  // failing to keep the mode is no reason to fail
    return true;
}

// Opens the target itself for writing, leaving its bytes as they are. Reading
// too where allowed: the C library's reservation on a file system without its
// own reads the file to leave its blocks as they are.
FileDescriptor OpenInPlace(const SaveTarget& target) {
    constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor file(::open(target.name.c_str(), O_RDWR | kFlags));
    if (!file.Valid() && errno == EACCES) file = FileDescriptor(::open(target.name.c_str(), O_WRONLY | kFlags));
    struct stat st {};
    if (!file.Valid() || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, target.old))
        return FileDescriptor();
    return file;
}

// The save where no replacement can be made: the target itself is written. The
// new length is reserved first, so a full disk fails before a byte of the old
// file changes; the old length comes back if the reservation fails part-way.
SaveResult SaveInPlace(const SaveTarget& target, std::string_view bytes) {
    FileDescriptor file = OpenInPlace(target);
    if (!file.Valid()) return SaveResult::OpenFailed;
    const off_t length = static_cast<off_t>(bytes.size());
    if (length > 0 && posix_fallocate(file.Get(), 0, length) != 0) {
        struct stat now {};
        if (fstat(file.Get(), &now) == 0 && now.st_size != target.old.st_size)
            (void)ftruncate(file.Get(), target.old.st_size);
        return SaveResult::WriteFailed;
    }
    // A fresh descriptor writes from the file's start.
    bool ok = WriteAll(file.Get(), bytes) && ftruncate(file.Get(), length) == 0 && fsync(file.Get()) == 0;
    ok = file.Close() && ok;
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

OutputFile::~OutputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool OutputFile::Open(const std::string& path) {
    TreatFileSizeLimitAsError();
    m_fd = OpenRegularForWriting(path);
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
    SaveTarget target;
    if (!FindSaveTarget(path, target)) return SaveResult::OpenFailed;
    // Never replace what the user may not write.
    if (target.exists && faccessat(AT_FDCWD, target.name.c_str(), W_OK, AT_EACCESS) != 0) return SaveResult::OpenFailed;

    NewFile file(FolderOf(target.name));
    if (file.Fd() < 0) {
        const bool folderRefusesNewFiles = file.Error() == EACCES || file.Error() == EPERM;
        return target.exists && folderRefusesNewFiles ? SaveInPlace(target, bytes) : SaveResult::OpenFailed;
    }
    if (!target.exists)
        (void)fchmod(file.Fd(), NewFileMode());
    else if (!TakeOverOwnerAndMode(file.Fd(), target.old))
        return SaveInPlace(target, bytes);  // a replacement would take the file from its owner or group
    const bool ok = WriteAll(file.Fd(), bytes) && fsync(file.Fd()) == 0 && file.PlaceAt(target.name);
    return ok ? SaveResult::Ok : SaveResult::WriteFailed;
}
