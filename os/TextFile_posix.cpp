// The POSIX side of text files: opening, writing and the safe save.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "os/SharedLinks.hpp"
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
// another user put into a shared sticky folder; where that protection is off,
// the same rule is applied here), and the name of the file it leads to is read
// from the open file, never from the link. False: the save is refused (a link
// that is not followed, something that is no regular file).
bool FindSaveTarget(const std::string& path, SaveTarget& target) {
    // O_PATH opens nothing of the file itself: a device is not touched, a FIFO does not block.
    const FileDescriptor file(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!file.Valid()) {
        // Nothing of that name, or a link to nothing: a new file takes the name.
        if (errno != ENOENT || !LinksOnPathMayBeFollowed(path)) return false;
        target.name = path;
        target.exists = false;
        return true;
    }
    if (fstat(file.Get(), &target.old) != 0 || !S_ISREG(target.old.st_mode)) return false;
    // Checked once the path is open: a link swapped for a file meanwhile fails the test of the name below.
    if (!LinksOnPathMayBeFollowed(path)) return false;
    target.name = IsLink(path) ? NameOfOpenFile(file.Get()) : path;
    struct stat named {};
    // The name must still lead to the file opened (a deleted file's /proc name does not).
    if (target.name.empty() || stat(target.name.c_str(), &named) != 0 || !SameFile(named, target.old)) return false;
    target.exists = true;
    return true;
}

// The file opened through `path` is the one its links lead to by the rule for
// shared folders: checked after the open, so a name swapped meanwhile between a
// link and a file fails one test or the other.
bool OpenedThroughFollowableLinks(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    if (!LinksOnPathMayBeFollowed(path) || fstat(fd, &opened) != 0) return false;
    return IsLink(path) || (lstat(path.c_str(), &named) == 0 && SameFile(named, opened));
}

// Why an open for writing failed.
enum class OpenRefusal { None, Permission, Other };

// Opens an existing or new file for writing and empties it, only when it is a
// regular file: a device is not even opened (opening one can act, as a tape
// rewinds), and O_NONBLOCK keeps a FIFO swapped in meanwhile from blocking. A
// link the rule for shared folders refuses is not followed, and nothing is
// created through it.
int OpenRegularForWriting(const std::string& path, OpenRefusal& refusal) {
    refusal = OpenRefusal::Other;
    struct stat before {};
    if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return -1;
    if (!LinksOnPathMayBeFollowed(path)) {
        refusal = OpenRefusal::Permission;
        return -1;
    }
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.Valid()) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) refusal = OpenRefusal::Permission;
        return -1;
    }
    if (!OpenedThroughFollowableLinks(path, file.Get())) {
        refusal = OpenRefusal::Permission;
        return -1;
    }
    struct stat st {};
    if (fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(file.Get(), 0) != 0) return -1;
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags != -1) fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);
    refusal = OpenRefusal::None;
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

// The named temporary file of the save under way, for the signal handler.
std::atomic<const char*> g_temporaryFile{nullptr};

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (const char* path = g_temporaryFile.load()) ::unlink(path);
    ::raise(signal);  // the handler was reset to the default: it ends the program once this returns
}

// While it lives, a signal that ends the program (TERM, INT, HUP) first removes
// the named file. Only signals left at their default are taken: an ignored one
// ends nothing, and a handler of the program's own stays its own.
class RemovedWhenTerminated {
public:
    explicit RemovedWhenTerminated(std::string path) : m_path(std::move(path)) {
        g_temporaryFile.store(m_path.c_str());
        struct sigaction removal {};
        removal.sa_handler = RemoveTemporaryAndEnd;
        removal.sa_flags = SA_RESETHAND;
        sigemptyset(&removal.sa_mask);
        for (size_t i = 0; i < kSignals.size(); ++i) {
            m_taken[i] = sigaction(kSignals[i], nullptr, &m_before[i]) == 0 && !(m_before[i].sa_flags & SA_SIGINFO) &&
                         m_before[i].sa_handler == SIG_DFL && sigaction(kSignals[i], &removal, nullptr) == 0;
        }
    }
    ~RemovedWhenTerminated() {
        for (size_t i = 0; i < kSignals.size(); ++i)
            if (m_taken[i]) sigaction(kSignals[i], &m_before[i], nullptr);
        g_temporaryFile.store(nullptr);
    }
    RemovedWhenTerminated(const RemovedWhenTerminated&) = delete;
    RemovedWhenTerminated& operator=(const RemovedWhenTerminated&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    std::string m_path;
    std::array<struct sigaction, 3> m_before{};
    std::array<bool, 3> m_taken{};
};

// The new file of a save, in its target's folder. Where the file system can, it
// is written without a name (O_TMPFILE) and named only once complete, so a
// program killed meanwhile leaves nothing behind; elsewhere it is a named
// temporary file, removed on every way out of the save and by a signal that
// ends the program.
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
            return;
        }
        m_removal.emplace(m_tempPath);
    }
    ~NewFile() {
        m_fd.Close();
        if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
        m_removal.reset();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Fd() const { return m_fd.Get(); }
    // Why the file could not be made.
    int Error() const { return m_error; }

    // Gives the complete file the name `target`, replacing what has that name.
    // Called after the file's fsync: from then on its bytes are saved, and a
    // close error is no failure.
    bool PlaceAt(const std::string& target) {
        if (!m_tempPath.empty()) {
            m_fd.Close();
            if (std::rename(m_tempPath.c_str(), target.c_str()) != 0) return false;
            m_tempPath.clear();
            m_removal.reset();
            return true;
        }
        const bool placed = LinkAs(target) || (errno == EEXIST && ReplaceByLink(target));
        m_fd.Close();
        return placed;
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
            const RemovedWhenTerminated removal(temporary);  // named for a moment, it goes with the program too
            if (std::rename(temporary.c_str(), target.c_str()) == 0) return true;
            ::unlink(temporary.c_str());
            return false;
        }
        return false;
    }

    std::string m_folder;
    std::string m_tempPath;  // the named temporary file, where there is one
    std::optional<RemovedWhenTerminated> m_removal;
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

// Opens the target itself for reading and writing, leaving its bytes as they
// are: those the save covers are read first, to be put back if it fails. A
// file the user may write but not read is refused, as they could not be kept.
FileDescriptor OpenInPlace(const SaveTarget& target) {
    FileDescriptor file(::open(target.name.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!file.Valid() || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !SameFile(st, target.old))
        return FileDescriptor();
    return file;
}

// The first `count` bytes of the file (fewer where it is shorter).
bool ReadFront(int fd, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// Writes `bytes` over the start of the file and puts them on disk.
bool WriteFrontToDisk(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
}

// The save where no replacement can be made: the target itself is written. The
// new length is reserved first, so a full disk fails before a byte of the old
// file changes; the old length comes back if the reservation fails part-way.
// A write that fails all the same (a copy-on-write file system can, after a
// reservation) puts the old bytes back. Only those the new ones cover are
// kept for that: a longer old file loses its tail only once the new bytes are
// on disk.
SaveResult SaveInPlace(const SaveTarget& target, std::string_view bytes) {
    FileDescriptor file = OpenInPlace(target);
    const off_t oldLength = target.old.st_size;
    const off_t length = static_cast<off_t>(bytes.size());
    std::string covered;
    if (!file.Valid() || !ReadFront(file.Get(), static_cast<size_t>(std::min(oldLength, length)), covered))
        return SaveResult::OpenFailed;
    if (length > 0 && posix_fallocate(file.Get(), 0, length) != 0) {
        struct stat now {};
        if (fstat(file.Get(), &now) == 0 && now.st_size != oldLength) (void)ftruncate(file.Get(), oldLength);
        return SaveResult::WriteFailed;
    }
    // Once the new bytes are on disk the file is saved: a close error after it is no failure.
    if (WriteFrontToDisk(file.Get(), bytes) && ftruncate(file.Get(), length) == 0) {
        (void)fsync(file.Get());
        return SaveResult::Ok;
    }
    // Failing too, the write-back leaves the same report: the file is not saved.
    if (WriteFrontToDisk(file.Get(), covered)) (void)ftruncate(file.Get(), oldLength);
    (void)fsync(file.Get());
    return SaveResult::WriteFailed;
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
    OpenRefusal refusal = OpenRefusal::None;
    m_fd = OpenRegularForWriting(path, refusal);
    m_permissionRefused = refusal == OpenRefusal::Permission;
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
