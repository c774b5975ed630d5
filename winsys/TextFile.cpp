/*
 * Splits text into lines, reads whole streams and writes files through POSIX descriptors.
 * OutputFile works on the named file directly, so Open comes before Write, and Close reports the
 * last error. SaveFileSafely instead resolves links, fills a temporary file and renames it; both
 * send their bytes through WriteAll.
 */
#include "winsys/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // At end of file no LF followed, so a final CR is text and stays: "a\r\n" gives "a", but a
    // last "a\r" keeps its CR.
    if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool NextTextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
        line = rest;
        rest = {};
        return true;
    }
    // For "\nb" `end` is 0, so the check must come before looking at the byte ahead of it.
    line = rest.substr(0, end > 0 && rest[end - 1] == '\r' ? end - 1 : end);
    rest.remove_prefix(end + 1);
    return true;
}

std::string ReadAllText(std::istream& in) {
    // One read of the known size where the stream can tell it, else piece by piece.
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg() - start;
        in.seekg(start);
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    // The failed tell or seek may have left the fail bit set, which would stop further reading.
    in.clear();
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool IsFolderPath(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OpenInputFile(std::ifstream& in, const std::string& path, std::ios::openmode mode) {
    // Only a regular file: a folder fails as on Windows, and a pipe would block the window.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    in.open(path, mode);
    return in.is_open();
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal came before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The file a save really replaces: the target of a symbolic link, so the link stays.
std::string ResolveSaveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(PATH_MAX + 1);
    if (!realpath(path.c_str(), buf.data())) return path;
    return buf.data();
}

// The mask can only be read by setting it, so it is put back at once. With mask 022 the result is
// 0644.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool OutputFile::Open(const std::string& path) {
    if (IsFolderPath(path)) return false;
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return m_fd >= 0;
}

bool OutputFile::Write(std::string_view bytes) { return m_fd >= 0 && WriteAll(m_fd, bytes); }

bool OutputFile::Close() {
    if (m_fd < 0) return false;
    const int fd = m_fd;
    // Cleared before closing, so the destructor never closes the same descriptor twice.
    m_fd = -1;
    return ::close(fd) == 0;
}

SaveResult SaveFileSafely(const std::string& path, std::string_view bytes) {
    if (IsFolderPath(path)) return SaveResult::OpenFailed;
    const std::string target = ResolveSaveTarget(path);
    // Beside the target, so the rename stays within one file system; mkstemp fills in the X's in
    // place.
    std::string tempName = target + ".XXXXXX";
    const int fd = mkstemp(tempName.data());
    if (fd < 0) return SaveResult::OpenFailed;

    struct stat old {};
    // mkstemp creates the file for its owner alone, so the mode has to be set explicitly.
    const mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    (void)fchmod(fd, mode);  // keep the old file's mode; failing to is no reason to fail the save
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // Close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tempName.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return SaveResult::WriteFailed;
    }
    return SaveResult::Ok;
}
