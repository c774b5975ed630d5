#include "os/Notification.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

bool ErrorGoesToTerminal() { return isatty(STDERR_FILENO) == 1; }

namespace {

// In the grandchild: no standard streams of ours, then notify-send or nothing.
[[noreturn]] void RunNotifySend(const std::string& text) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    execlp("notify-send", "notify-send", "--app-name=Trackloom", "Trackloom", text.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

void ShowDesktopNotice(const std::string& text) {
    // Started twice removed, so it runs on after we end and leaves no child of ours.
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        setsid();
        if (fork() == 0) RunNotifySend(text);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
