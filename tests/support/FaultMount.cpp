/*
 * Runs the faulty file system as a child process whose standard output is a pipe back to the test.
 * The constructor waits on that pipe for the mount, ReadHangs later polls it for news, and the
 * destructor kills the child before it detaches the mount point.
 */
#include "support/FaultMount.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

FaultMount::FaultMount(const std::string& source, const std::string& mountPoint, Fault fault, long long faultAt)
    : m_mountPoint(mountPoint.back() == '/' ? mountPoint : mountPoint + "/") {
    int ready[2];
    if (pipe(ready) != 0) return;
    const std::string offset = std::to_string(faultAt);
    const char* mode = fault == Fault::ReadError ? "eio" : "hang";
    m_daemon = fork();
    if (m_daemon == 0) {
        dup2(ready[1], STDOUT_FILENO);
        close(ready[0]);
        close(ready[1]);
        execl(FAULT_FS, FAULT_FS, source.c_str(), mountPoint.c_str(), mode, offset.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this end still open here, the read below would never see end of file if the child died
    // without a word.
    close(ready[1]);
    // The daemon says "mounted" once the kernel has connected; it ends without a word when it can't mount.
    char line[8] = {};
    ssize_t n;
    while ((n = read(ready[0], line, sizeof line)) < 0 && errno == EINTR) {
    }
    m_mounted = m_daemon > 0 && n == 8 && std::string(line, 8) == "mounted\n";
    m_news = ready[0];
    // Set only now, since the wait above has to block while ReadHangs must not.
    fcntl(m_news, F_SETFL, O_NONBLOCK);
}

bool FaultMount::ReadHangs() {
    char news[64];
    ssize_t n;
    // The letter h occurs in "hanging" but not in "mounted". The finding is kept in m_hangs
    // because the bytes can't be read a second time.
    while ((n = read(m_news, news, sizeof news)) > 0)
        if (std::string(news, static_cast<size_t>(n)).find('h') != std::string::npos) m_hangs = true;
    return m_hangs;
}

FaultMount::~FaultMount() {
    if (m_news >= 0) close(m_news);
    if (m_daemon <= 0) return;
    // Killing the daemon aborts the connection: a read that hangs in it fails at once.
    kill(m_daemon, SIGKILL);
    waitpid(m_daemon, nullptr, 0);
    if (!m_mounted) return;
    const pid_t unmount = fork();
    if (unmount == 0) {
        execlp("fusermount3", "fusermount3", "-u", "-z", "-q", m_mountPoint.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (unmount > 0) waitpid(unmount, nullptr, 0);
}
