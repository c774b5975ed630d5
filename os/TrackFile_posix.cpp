#include "os/TrackFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/ListedFolder.hpp"

namespace {

// Non-blocking, so a pipe that carries a song's name cannot stall the scan,
// and never the controlling terminal of the program, should a name lead to one.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

}  // namespace

TrackFile::TrackFile(const std::string& path) : TrackFile(::open(path.c_str(), kOpenFlags)) {}

TrackFile::TrackFile(const ListedFolder& folder, const std::string& name)
    : TrackFile(::openat(static_cast<int>(folder.Handle()), name.c_str(), kOpenFlags)) {}

TrackFile::TrackFile(int fd) {
    if (fd < 0) return;
    m_handle = fd;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        m_status = OpenFailed;  // a folder cannot be opened as a file
    } else if (!S_ISREG(st.st_mode)) {
        m_status = NotRegular;
    } else {
        m_status = Opened;
        m_size = static_cast<std::uint64_t>(st.st_size);
    }
}

TrackFile::~TrackFile() {
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

bool TrackFile::ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) const {
    if (m_status != Opened) return false;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(static_cast<int>(m_handle), into + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file got shorter meanwhile
        done += static_cast<std::size_t>(got);
    }
    return true;
}
