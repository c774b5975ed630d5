// trackloom-read-file PATH: the helper process of a bounded read. When PATH is
// a regular file this user may read, it writes "O" and then the file's bytes to
// its standard output and exits 0 (1 when a read or a write fails on the way);
// otherwise it writes nothing and exits 2. A FIFO or a device is never opened
// (opening one can block or act), and the program that waits on the pipe never
// waits on the file. One small program start in place of a shell and cat.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "os/RegularFile.hpp"

namespace {

constexpr int kNoFile = 2;
constexpr int kFailed = 1;
constexpr size_t kBlockSize = size_t{128} << 10;

bool WriteAll(const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return kNoFile;
    const int fd = OpenRegularFile(argv[1]);
    if (fd < 0) return kNoFile;
    if (!WriteAll("O", 1)) return kFailed;
    // From the C library alone: with no C++ library to load, the helper starts faster.
    const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(kBlockSize)), &std::free);
    if (!block) return kFailed;
    for (;;) {
        const ssize_t n = ::read(fd, block.get(), kBlockSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kFailed;
        if (n == 0) return 0;
        if (!WriteAll(block.get(), static_cast<size_t>(n))) return kFailed;
    }
}
