// Preloaded into a child process (LD_PRELOAD), makes the system calls of a save
// fail the way a failing disk or a limited file system makes them fail, so the
// program's own code meets the fault. TRACKLOOM_FAULTS names the faults, with
// commas between them:
//   half-write-eio    the first write to a regular file puts down half of its
//                     bytes and then fails with EIO
//   close-eio         closing a regular file open for writing fails with EIO;
//                     the descriptor is closed all the same, as Linux does
//   no-unnamed-files  an open with O_TMPFILE fails with EOPNOTSUPP, as on NFS,
//                     FUSE or vfat
//   stall-write       the first write to a regular file writes one byte to the
//                     descriptor TRACKLOOM_FAULT_REPORT names and waits for a
//                     signal for good: the save is stopped half-way

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <signal.h>
#include <string_view>

namespace {

bool Wanted(std::string_view fault) {
    const char* list = std::getenv("TRACKLOOM_FAULTS");
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        if (rest.substr(0, comma) == fault) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool OpenForWriting(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool RefusedAsUnnamed(int flags) {
    if ((flags & O_TMPFILE) != O_TMPFILE || !Wanted("no-unnamed-files")) return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t ModeArgument(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    static std::atomic<bool> failedOnce{false};
    static std::atomic<bool> stalled{false};
    if (Wanted("stall-write") && IsRegularFile(fd) && !stalled.exchange(true)) {
        const char* report = std::getenv("TRACKLOOM_FAULT_REPORT");
        if (report) (void)!real(std::atoi(report), "S", 1);
        for (;;) pause();
    }
    if (count > 1 && Wanted("half-write-eio") && IsRegularFile(fd) && !failedOnce.exchange(true)) {
        (void)real(fd, bytes, count / 2);
        errno = EIO;
        return -1;
    }
    return real(fd, bytes, count);
}

extern "C" int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    const bool fail = Wanted("close-eio") && IsRegularFile(fd) && OpenForWriting(fd);
    const int result = real(fd);
    if (result != 0 || !fail) return result;
    errno = EIO;
    return -1;
}

extern "C" int open(const char* path, int flags, ...) {
    static const auto real = Next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return RefusedAsUnnamed(flags) ? -1 : real(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    static const auto real = Next<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return RefusedAsUnnamed(flags) ? -1 : real(path, flags, mode);
}
