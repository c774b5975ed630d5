// The POSIX helper of a bounded read: a process of its own opens and reads the
// file and writes what it reads into a pipe, in frames (a 4-byte length, then
// the bytes; length 0 ends the file, kFailed is a failed read). The program
// waits on the pipe, never on the file. The helper is a grandchild, left to the
// system once started, so nobody need wait for it: one stuck in the kernel ends
// whenever its read returns and it finds the pipe closed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "os/BoundedWaitFile.hpp"

namespace {

constexpr size_t kBlockSize = size_t{64} << 10;
constexpr size_t kPipeSize = size_t{1} << 20;
constexpr uint32_t kFailed = 0xffffffffu;

// What the helper says first, before it touches the file: who it is. Then one
// byte: 1 when the file opened as a regular file, 0 when it can't be opened so.
using HelperId = int32_t;

bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The helper's part, in a child of a program with threads: only calls that are
// safe there (no allocation, no locks). It keeps nothing of the program's open
// files but the pipe, as fd 3, so a helper that hangs holds no one's pipe or
// terminal open.
[[noreturn]] void ServeFile(const char* path, int pipe, char* buffer) {
    const int moved = fcntl(pipe, F_DUPFD, 3);
    const int nothing = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3 && nothing >= 0; ++fd) dup2(nothing, fd);
    constexpr int out = 3;
    if (moved < 0 || dup2(moved, out) != out) _exit(1);
    if (close_range(out + 1, ~0u, 0) != 0)
        for (int fd = out + 1; fd < 65536; ++fd) ::close(fd);

    const HelperId id = getpid();
    if (!WriteAll(out, reinterpret_cast<const char*>(&id), sizeof id)) _exit(0);

    // A device is not even opened (opening one can act); a FIFO swapped in meanwhile
    // does not block the open, and fails the check after it.
    struct stat st {};
    int fd = -1;
    if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const bool opened = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const char answer = opened ? 1 : 0;
    if (!WriteAll(out, &answer, 1) || !opened) _exit(0);
    for (;;) {
        const ssize_t n = ::read(fd, buffer + 4, kBlockSize);
        if (n < 0 && errno == EINTR) continue;
        const uint32_t length = n < 0 ? kFailed : static_cast<uint32_t>(n);
        std::memcpy(buffer, &length, 4);
        if (!WriteAll(out, buffer, 4 + (n > 0 ? static_cast<size_t>(n) : 0)) || n <= 0) _exit(0);
    }
}

enum class Wait { Done, Closed, NoAnswer };

// Reads exactly `size` bytes of the pipe, waiting at most `patience` for each part.
Wait ReadExactly(int fd, char* bytes, size_t size, std::chrono::milliseconds patience) {
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(patience.count()));
        if (polled < 0 && errno == EINTR) continue;  // a signal: the wait starts again, as a new wait
        if (polled == 0) return Wait::NoAnswer;
        if (polled < 0) return Wait::Closed;
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Wait::Closed;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return Wait::Done;
}

class ProcessReader : public BoundedWaitFile::Reader {
public:
    ProcessReader(int pipe, pid_t helper) : m_pipe(pipe), m_helper(helper) {}
    ~ProcessReader() override {
        ::close(m_pipe);
        // A helper that has not finished is stopped; one stuck in the kernel ends
        // once its read returns. Either way nobody waits for it.
        if (!m_finished) kill(m_helper, SIGKILL);
    }

    // Bytes of the pipe; a closed pipe means the helper has ended.
    Wait Receive(char* bytes, size_t size, std::chrono::milliseconds patience) {
        const Wait wait = ReadExactly(m_pipe, bytes, size, patience);
        if (wait == Wait::Closed) m_finished = true;
        return wait;
    }
    // The helper ends by itself (it said so).
    void Finished() { m_finished = true; }

    Block Next(std::vector<char>& block, std::chrono::milliseconds patience) override {
        uint32_t length = 0;
        if (Receive(reinterpret_cast<char*>(&length), 4, patience) != Wait::Done) return Block::Failed;
        if (length == 0 || length == kFailed) {
            Finished();
            return length == 0 ? Block::End : Block::Failed;
        }
        if (length > kBlockSize) return Block::Failed;
        block.resize(length);
        return Receive(block.data(), length, patience) == Wait::Done ? Block::Data : Block::Failed;
    }

private:
    int m_pipe;
    pid_t m_helper;
    bool m_finished = false;
};

// Where no helper process can be started (a process limit), the file is read here.
class DirectReader : public BoundedWaitFile::Reader {
public:
    explicit DirectReader(int fd) : m_fd(fd) {}
    ~DirectReader() override { ::close(m_fd); }

    Block Next(std::vector<char>& block, std::chrono::milliseconds) override {
        block.resize(kBlockSize);
        ssize_t n;
        while ((n = ::read(m_fd, block.data(), block.size())) < 0 && errno == EINTR) {
        }
        if (n < 0) return Block::Failed;
        block.resize(static_cast<size_t>(n));
        return n == 0 ? Block::End : Block::Data;
    }

private:
    int m_fd;
};

std::unique_ptr<BoundedWaitFile::Reader> ReadHere(const std::string& path, FileOpen& opened) {
    struct stat st {};
    opened = FileOpen::CannotOpen;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    opened = FileOpen::Opened;
    return std::make_unique<DirectReader>(fd);
}

// Starts the helper as a grandchild: the child between ends at once, so its
// wait is short, and the helper belongs to the system from then on.
pid_t StartHelper(const std::string& path, int pipe) {
    std::vector<char> buffer(kBlockSize + 4);  // allocated here: the helper may not allocate
    const char* name = path.c_str();
    const pid_t middle = fork();
    if (middle == 0) {
        const pid_t helper = fork();
        if (helper == 0) ServeFile(name, pipe, buffer.data());
        _exit(helper < 0 ? 1 : 0);
    }
    if (middle < 0) return -1;
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

}  // namespace

std::unique_ptr<BoundedWaitFile::Reader> BoundedWaitFile::StartReader(const std::string& path,
                                                                      std::chrono::milliseconds patience,
                                                                      FileOpen& opened) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return ReadHere(path, opened);
    // Room for several blocks: the helper reads on while the parser takes the last one.
    (void)fcntl(fds[0], F_SETPIPE_SZ, static_cast<int>(kPipeSize));
    const bool started = StartHelper(path, fds[1]) == 0;
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        return ReadHere(path, opened);
    }
    // The reader owns the pipe from here on, and stops the helper where it has not finished.
    HelperId id = 0;
    if (ReadExactly(fds[0], reinterpret_cast<char*>(&id), sizeof id, patience) != Wait::Done || id <= 0) {
        ::close(fds[0]);
        opened = FileOpen::CannotOpen;
        return nullptr;
    }
    auto reader = std::make_unique<ProcessReader>(fds[0], static_cast<pid_t>(id));
    char answer = 0;
    const Wait wait = reader->Receive(&answer, 1, patience);
    if (wait == Wait::Done && answer != 1) reader->Finished();
    opened = wait == Wait::NoAnswer ? FileOpen::NoAnswer
             : wait == Wait::Done && answer == 1 ? FileOpen::Opened
                                                 : FileOpen::CannotOpen;
    if (opened != FileOpen::Opened) return nullptr;
    return reader;
}
