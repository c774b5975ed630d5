// A pass-through file system that makes every operation wait 1 ms before it
// answers, as a network share or a slow disk would: bench/run scans the slow
// library through it.
//   slowfs SOURCE MOUNTPOINT [fuse options]   (unmount with fusermount3 -u MOUNTPOINT)
// Read-only; attributes and names are not cached by the kernel, so every
// lookup, listing, open and read of a scan comes here and waits.

#define FUSE_USE_VERSION 35
#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string g_source;

std::string Source(const char* path) { return g_source + path; }

void Wait() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void* Init(fuse_conn_info*, fuse_config* config) {
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
    Wait();
    return lstat(Source(path).c_str(), st) == 0 ? 0 : -errno;
}

int OpenDir(const char* path, fuse_file_info* info) {
    Wait();
    DIR* dir = opendir(Source(path).c_str());
    if (!dir) return -errno;
    info->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* info, fuse_readdir_flags) {
    Wait();
    DIR* dir = reinterpret_cast<DIR*>(info->fh);
    rewinddir(dir);
    while (const dirent* e = readdir(dir)) {
        struct stat st {};
        st.st_ino = e->d_ino;
        st.st_mode = static_cast<mode_t>(DTTOIF(e->d_type));
        if (fill(buffer, e->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0)) != 0) break;
    }
    return 0;
}

int ReleaseDir(const char*, fuse_file_info* info) {
    Wait();
    closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

int Open(const char* path, fuse_file_info* info) {
    Wait();
    if ((info->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    const int fd = open(Source(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -errno;
    info->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info) {
    Wait();
    const ssize_t n = pread(static_cast<int>(info->fh), buffer, size, offset);
    return n < 0 ? -errno : static_cast<int>(n);
}

int Release(const char*, fuse_file_info* info) {
    Wait();
    close(static_cast<int>(info->fh));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: slowfs SOURCE MOUNTPOINT [fuse options]\n");
        return 2;
    }
    char* real = realpath(argv[1], nullptr);
    if (!real) {
        std::perror(argv[1]);
        return 2;
    }
    g_source = real;
    std::free(real);

    fuse_operations ops{};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.opendir = OpenDir;
    ops.readdir = ReadDir;
    ops.releasedir = ReleaseDir;
    ops.open = Open;
    ops.read = Read;
    ops.release = Release;

    // fuse_main gets the program name, the mount point and the options; the
    // source folder is ours. Many threads, so waits overlap as on a real share.
    std::vector<char*> args{argv[0], argv[2], const_cast<char*>("-o"), const_cast<char*>("ro,default_permissions"),
                            const_cast<char*>("-o"), const_cast<char*>("max_threads=64")};
    for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
    return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
