// The POSIX helper of a bounded read: a process of its own opens and reads the
// file and writes it into a pipe; the program waits on the pipe, never on the
// file. It reads only a regular file it may read, and says so first ("O"), so a
// FIFO or a device is never opened. The helper is the program's own
// trackloom-read-file (os/ReadFileHelper_posix.cpp), one small program start;
// where it is not installed, the system's shell checks the file and starts cat.
// The helper is started without copying this process (posix_spawn), so its cost
// does not grow with the program's memory. One that stops answering is killed;
// one stuck in the kernel ends whenever its read returns, and is reaped later.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "os/BoundedWaitFile.hpp"
#include "os/OwnFolders.hpp"
#include "os/RegularFile.hpp"

namespace {

constexpr size_t kPipeSize = size_t{1} << 20;

constexpr const char* kHelperName = "trackloom-read-file";

// The helper program: installed in ../libexec/trackloom/ from the program's
// folder, or beside the program (a build folder); nothing where neither is there.
const std::optional<std::string>& HelperProgram() {
    static const std::optional<std::string> found = []() -> std::optional<std::string> {
        const std::optional<std::string> executable = ExecutablePath();
        if (!executable) return std::nullopt;
        const std::string folder = executable->substr(0, executable->rfind('/') + 1);
        for (const std::string& candidate :
             {folder + "../libexec/trackloom/" + kHelperName, folder + kHelperName})
            if (IsRunnableFile(candidate)) return candidate;
        return std::nullopt;
    }();
    return found;
}

// The same answers as the helper program's, from the shell and cat:
// exit 2: no regular file this user may read. Otherwise "O", then cat's bytes and its exit status.
constexpr const char* kHelperScript = "[ -f \"$1\" ] && [ -r \"$1\" ] || exit 2; printf O; exec /bin/cat -- \"$1\"";

// Helpers that had not ended when their reader went, reaped once they have.
std::mutex g_unreapedLock;
std::vector<pid_t> g_unreaped;

void ReapLater(pid_t pid) {
    std::lock_guard<std::mutex> hold(g_unreapedLock);
    g_unreaped.push_back(pid);
}

void ReapEnded() {
    std::lock_guard<std::mutex> hold(g_unreapedLock);
    std::erase_if(g_unreaped, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

enum class Wait { Ready, NoAnswer, Failed };

// Waits until `fd` can be read (or has closed), at most `patience`.
Wait WaitForInput(int fd, std::chrono::milliseconds patience) {
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(patience.count()));
        if (polled < 0 && errno == EINTR) continue;  // a signal: the wait starts again
        if (polled < 0) return Wait::Failed;
        return polled == 0 ? Wait::NoAnswer : Wait::Ready;
    }
}

class ProcessReader : public BoundedWaitFile::Reader {
public:
    ProcessReader(int pipe, pid_t helper) : m_pipe(pipe), m_helper(helper) {}
    ~ProcessReader() override {
        ::close(m_pipe);
        if (m_reaped) return;
        kill(m_helper, SIGKILL);  // it is our child until reaped: the pid is still its own
        if (waitpid(m_helper, nullptr, WNOHANG) == 0) ReapLater(m_helper);
    }

    // Bytes of the pipe; 0 once the helper has closed it. The pipe does not block:
    // what it holds is taken at once, and only an empty pipe is waited on.
    Wait Receive(char* bytes, size_t size, size_t& got, std::chrono::milliseconds patience) {
        for (;;) {
            const ssize_t n = ::read(m_pipe, bytes, size);
            if (n >= 0) {
                got = static_cast<size_t>(n);
                return Wait::Ready;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return Wait::Failed;
            const Wait wait = WaitForInput(m_pipe, patience);
            if (wait != Wait::Ready) return wait;
        }
    }

    // The helper's exit status once it has closed the pipe, waiting at most `patience`
    // (its exit closes the file, which a share that stops answering can hold up); -1 for none.
    int ExitStatus(std::chrono::milliseconds patience) {
        // A descriptor of the process to wait on with a bound (the C library's own wrapper
        // is newer than some systems); where the kernel has none, the wait has no bound.
        const int process = static_cast<int>(syscall(SYS_pidfd_open, m_helper, 0));
        if (process >= 0) {
            const Wait wait = WaitForInput(process, patience);
            ::close(process);
            if (wait != Wait::Ready) return -1;
        }
        int status = 0;
        pid_t done;
        while ((done = waitpid(m_helper, &status, process >= 0 ? WNOHANG : 0)) < 0 && errno == EINTR) {
        }
        if (done != m_helper) return -1;
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The helper says "O" once it has opened a regular file it may read.
    FileOpen Answer(std::chrono::milliseconds patience) override {
        char answer = 0;
        size_t got = 0;
        const Wait wait = Receive(&answer, 1, got, patience);
        if (wait == Wait::NoAnswer) return FileOpen::NoAnswer;
        if (wait == Wait::Ready && got == 1 && answer == 'O') return FileOpen::Opened;
        // The helper ended without a word: 2 when it found no regular file it may read.
        const int status = wait == Wait::Ready && got == 0 ? ExitStatus(patience) : -1;
        return status == 2 ? FileOpen::CannotOpen : FileOpen::NoAnswer;
    }

    Block Next(char* bytes, size_t size, size_t& got, std::chrono::milliseconds patience) override {
        got = 0;
        if (Receive(bytes, size, got, patience) != Wait::Ready) return Block::Failed;
        if (got > 0) return Block::Data;
        return ExitStatus(patience) == 0 ? Block::End : Block::Failed;
    }

private:
    int m_pipe;
    pid_t m_helper;
    bool m_reaped = false;
};

// Where no helper can be started (a process limit), the file is read here.
class DirectReader : public BoundedWaitFile::Reader {
public:
    explicit DirectReader(int fd) : m_fd(fd) {}  // -1: the file could not be opened
    ~DirectReader() override {
        if (m_fd >= 0) ::close(m_fd);
    }

    FileOpen Answer(std::chrono::milliseconds) override { return m_fd >= 0 ? FileOpen::Opened : FileOpen::CannotOpen; }

    Block Next(char* bytes, size_t size, size_t& got, std::chrono::milliseconds) override {
        ssize_t n;
        while ((n = ::read(m_fd, bytes, size)) < 0 && errno == EINTR) {
        }
        if (n < 0) return Block::Failed;
        got = static_cast<size_t>(n);
        return n == 0 ? Block::End : Block::Data;
    }

private:
    int m_fd;
};

std::unique_ptr<BoundedWaitFile::Reader> ReadHere(const std::string& path) {
    return std::make_unique<DirectReader>(OpenRegularFile(path.c_str()));
}

// Starts the helper on `path` with its output into `out`; -1 where it can't be started.
pid_t StartHelper(const std::string& path, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing of ours but the pipe: a helper that hangs holds no one's pipe or terminal open.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;  // the default actions, SIGPIPE's among them: a helper whose reader went ends
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const std::optional<std::string>& program = HelperProgram();
    std::vector<char*> argv;
    if (program)
        argv = {const_cast<char*>(program->c_str()), const_cast<char*>(path.c_str()), nullptr};
    else
        argv = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(kHelperScript),
                const_cast<char*>("sh"), const_cast<char*>(path.c_str()), nullptr};
    // The helper needs nothing of our environment; in the C locale the shell and
    // cat load no locale files at their start.
    std::vector<char*> environment{const_cast<char*>("LC_ALL=C"), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program ? program->c_str() : "/bin/sh", &actions, &attr, argv.data(),
                               environment.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::unique_ptr<BoundedWaitFile::Reader> BoundedWaitFile::StartReader(const std::string& path) {
    ReapEnded();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return ReadHere(path);
    // Room for many blocks: the helper reads on while the parser takes the last one.
    (void)fcntl(fds[0], F_SETPIPE_SZ, static_cast<int>(kPipeSize));
    // Only our end does not block (see Receive); the helper's writes wait for room.
    if (fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return ReadHere(path);
    }
    const pid_t helper = StartHelper(path, fds[1]);
    ::close(fds[1]);
    if (helper < 0) {
        ::close(fds[0]);
        return ReadHere(path);
    }
    return std::make_unique<ProcessReader>(fds[0], helper);
}
