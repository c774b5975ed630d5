// A read-only pass-through file system whose reads go wrong from a given byte
// on, as a failing disk or a share that stops answering does:
//   faultfs SOURCE MOUNTPOINT eio|hang OFFSET
// eio: a read at or past OFFSET fails with EIO (one that starts before it gets
// the bytes up to OFFSET). hang: such a read never answers; it ends only when
// the file system goes (the daemon killed, the mount aborted).
// Runs in the foreground and writes "mounted" to standard output once the mount
// answers, and "hanging" whenever a read begins to hang, so a test can wait for them.

#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_source;
bool g_hang = false;
off_t g_faultAt = 0;

std::string Source(const char* path) { return g_source + path; }

void* Init(fuse_conn_info*, fuse_config* config) {
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->direct_io = 1;  // every read comes here as the reader asked for it, no read-ahead
    std::puts("mounted");
    std::fflush(stdout);
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
    return lstat(Source(path).c_str(), st) == 0 ? 0 : -errno;
}

int Open(const char* path, fuse_file_info* info) {
    if ((info->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    const int fd = open(Source(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -errno;
    info->fh = static_cast<uint64_t>(fd);
    info->direct_io = 1;
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
    if (offset >= g_faultAt) {
        if (!g_hang) return -EIO;
        (void)!write(STDOUT_FILENO, "hanging\n", 8);  // a test may wait for this
        for (;;) pause();  // no answer, ever
    }
    if (offset + static_cast<off_t>(size) > g_faultAt) size = static_cast<size_t>(g_faultAt - offset);
    const ssize_t n = pread(static_cast<int>(info->fh), buffer, size, offset);
    return n < 0 ? -errno : static_cast<int>(n);
}

int Release(const char*, fuse_file_info* info) {
    close(static_cast<int>(info->fh));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[3], "eio") != 0 && std::strcmp(argv[3], "hang") != 0)) {
        std::fprintf(stderr, "usage: faultfs SOURCE MOUNTPOINT eio|hang OFFSET\n");
        return 2;
    }
    char* real = realpath(argv[1], nullptr);
    if (!real) {
        std::perror(argv[1]);
        return 2;
    }
    g_source = real;
    std::free(real);
    g_hang = std::strcmp(argv[3], "hang") == 0;
    g_faultAt = static_cast<off_t>(std::strtoll(argv[4], nullptr, 10));

    fuse_operations ops{};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.open = Open;
    ops.read = Read;
    ops.release = Release;
    // Many threads: a read that hangs leaves the others answering.
    std::vector<char*> args{argv[0], argv[2], const_cast<char*>("-f"), const_cast<char*>("-o"),
                            const_cast<char*>("ro"), const_cast<char*>("-o"), const_cast<char*>("max_threads=16")};
    return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
