#include "winsys/TrackFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TrackByteResult ReadSecondLastByte(const std::string& path) {
    // Non-blocking, so a pipe that carries a song's name cannot stall the scan.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {TrackByteResult::OpenFailed, 0};
    TrackByteResult result{TrackByteResult::ReadFailed, 0};
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        result.status = TrackByteResult::OpenFailed;  // a folder cannot be opened as a file
    } else if (S_ISREG(st.st_mode) && st.st_size >= 2 && ::pread(fd, &result.byte, 1, st.st_size - 2) == 1) {
        result.status = TrackByteResult::Ok;
    }
    ::close(fd);
    return result;
}
