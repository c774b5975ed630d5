// Floor for reading track numbers: walks a folder tree three levels deep and
// reads the last-but-one byte of every .mp3 file, with nothing else around it.

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

long g_sum = 0;

int Visit(const char* path, const struct stat* st, int type, struct FTW* ftw) {
    if (type != FTW_F || ftw->level > 3) return 0;
    const size_t n = std::strlen(path);
    if (n < 4 || std::strcmp(path + n - 4, ".mp3") != 0) return 0;
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    unsigned char byte = 0;
    if (st->st_size >= 2 && pread(fd, &byte, 1, st->st_size - 2) == 1) g_sum += byte;
    close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    nftw(argv[1], Visit, 16, FTW_PHYS);
    std::printf("%ld\n", g_sum);
    return 0;
}
