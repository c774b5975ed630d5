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

TrackFile::TrackFile(const ListedFolder& folder, const std::string& name, bool listedAsFile) {
    const int fd = ::openat(static_cast<int>(folder.Handle()), name.c_str(), kOpenFlags);
    if (fd < 0) return;
    m_handle = fd;
    // The listing's type stands for the file's own: an fstat per song is a
    // quarter of a warm scan's calls. The size is asked only where the reads
    // leave it unknown.
    if (listedAsFile)
        m_status = Opened;
    else
        TakeType();
}

TrackFile::TrackFile(int fd) {
    if (fd < 0) return;
    m_handle = fd;
    TakeType();
}

void TrackFile::TakeType() {
    struct stat st {};
    if (fstat(static_cast<int>(m_handle), &st) != 0 || S_ISDIR(st.st_mode)) {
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

std::uint64_t TrackFile::Size() const {
    if (!m_size) {
        struct stat st {};
        m_size = m_status == Opened && fstat(static_cast<int>(m_handle), &st) == 0 && S_ISREG(st.st_mode)
                     ? static_cast<std::uint64_t>(st.st_size)
                     : 0;
    }
    return *m_size;
}

// One read, as a rule: a regular file's read comes back short only at the
// file's end (or where a signal cut it off after some bytes, which the page
// cache's reads do not allow but for a fatal one). Asking once more to see the
// end confirmed would cost a call per small song.
std::optional<std::size_t> TrackFile::ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) const {
    if (m_status != Opened) return std::nullopt;
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(m_handle), into, count, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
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
