#include "os/Display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// X11's connection setup, as the toolkit makes it (DISPLAY, XAUTHORITY): the server
// accepts the authorization, and the screen DISPLAY names exists.
bool XAnswers() {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const bool usable = connection && xcb_connection_has_error(connection) == 0 && screen >= 0 &&
                        screen < xcb_setup_roots_length(xcb_get_setup(connection));
    if (connection) xcb_disconnect(connection);
    return usable;
}

// Wayland's first round trip: the compositor answers a sync request. A connection
// the compositor handed over (WAYLAND_SOCKET) is the toolkit's to use, not the check's.
bool WaylandAnswers() {
    if (!Env("WAYLAND_SOCKET").empty()) return true;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    const bool usable = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return usable;
}

using Check = bool (*)();

// A check running in a child process of its own, which writes its answer, one byte,
// into a pipe. A server that never answers then holds up only the child, which is
// ended when the time is up.
struct RunningCheck {
    pid_t pid = -1;
    int answer = -1;  // the pipe's read end
    bool passed = false;
};

// The client library writes a server's refusal to standard error; the program says
// its own one line instead.
void QuietOutput() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
}

RunningCheck StartCheck(Check check, std::chrono::milliseconds limit) {
    RunningCheck running;
    int ends[2];
    if (pipe(ends) != 0) return running;
    running.pid = fork();
    if (running.pid == 0) {
        close(ends[0]);
        QuietOutput();
        signal(SIGALRM, SIG_DFL);
        signal(SIGPIPE, SIG_IGN);
        // Should this process be left behind, it still ends soon after the limit.
        alarm(static_cast<unsigned>(limit.count() / 1000 + 2));
        const char answer = check() ? '1' : '0';
        const ssize_t written = write(ends[1], &answer, 1);
        _exit(written == 1 ? 0 : 1);
    }
    close(ends[1]);
    if (running.pid < 0) {
        close(ends[0]);
        return running;
    }
    running.answer = ends[0];
    return running;
}

// A check's child, killed, takes a while to end (its copy of the program's memory is
// undone): a thread waits for that, not the start of the window.
void ReapLater(pid_t pid) {
    try {
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error&) {
        waitpid(pid, nullptr, 0);
    }
}

// Checks started at once, each given `limit` from now.
struct StartedChecks {
    std::vector<RunningCheck> running;
    std::chrono::steady_clock::time_point deadline;
};

StartedChecks StartChecks(const std::vector<Check>& checks, std::chrono::milliseconds limit) {
    StartedChecks started;
    for (const Check check : checks) started.running.push_back(StartCheck(check, limit));
    started.deadline = std::chrono::steady_clock::now() + limit;
    return started;
}

// Each check's answer, waited for where `wanted` says so; one that has not answered by
// the deadline, or is not wanted, failed.
std::vector<bool> FinishChecks(StartedChecks& started, const std::vector<bool>& wanted) {
    std::vector<RunningCheck>& running = started.running;
    for (;;) {
        std::vector<pollfd> waiting;
        for (size_t i = 0; i < running.size(); ++i)
            if (running[i].answer >= 0 && wanted[i]) waiting.push_back({running[i].answer, POLLIN, 0});
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(started.deadline - std::chrono::steady_clock::now());
        if (waiting.empty() || left.count() <= 0) break;
        if (poll(waiting.data(), waiting.size(), static_cast<int>(left.count())) < 0) continue;  // a signal: again
        for (RunningCheck& r : running) {
            const auto it = std::find_if(waiting.begin(), waiting.end(), [&](const pollfd& p) { return p.fd == r.answer; });
            if (it == waiting.end() || it->revents == 0) continue;
            char answer = '0';
            r.passed = read(r.answer, &answer, 1) == 1 && answer == '1';
            close(r.answer);
            r.answer = -1;
        }
    }
    std::vector<bool> passed;
    for (size_t i = 0; i < running.size(); ++i) {
        RunningCheck& r = running[i];
        if (r.answer >= 0) close(r.answer);
        if (r.pid > 0) {
            kill(r.pid, SIGKILL);  // done already, or still waiting for its server
            ReapLater(r.pid);
        }
        passed.push_back(wanted[i] && r.passed);
    }
    return passed;
}

// Runs every check at once and gives each one's answer; one that has not answered
// within the limit failed.
std::vector<bool> RunChecks(const std::vector<Check>& checks, std::chrono::milliseconds limit) {
    StartedChecks started = StartChecks(checks, limit);
    return FinishChecks(started, std::vector<bool>(checks.size(), true));
}

bool Answers(Check check, std::chrono::milliseconds limit) { return RunChecks({check}, limit).front(); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// QT_QPA_PLATFORM may list several platforms separated by ";", tried in order; each
// "name:option=value". The toolkit takes the first that loads and starts.
bool NamedPlatformAnswers(const std::string& platforms, const PlatformNames& installed,
                          std::chrono::milliseconds limit) {
    size_t start = 0;
    while (start <= platforms.size()) {
        const size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        const std::string name = Lower(entry.substr(0, entry.find(':')));
        start = end + 1;
        if (!installed.contains(name)) continue;
        if (name == "xcb") {
            if (Answers(XAnswers, limit)) return true;
        } else if (name.starts_with("wayland")) {
            if (Answers(WaylandAnswers, limit)) return true;
        } else {
            return true;  // offscreen, vnc and the like need no display server
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> FindDisplayPlatform(const PlatformLister& listInstalled) {
    return FindDisplayPlatform(listInstalled, HandshakeLimitFrom(std::getenv("TRACKLOOM_TEST_HANDSHAKE_MS")));
}

std::optional<std::string> FindDisplayPlatform(const PlatformLister& listInstalled, std::chrono::milliseconds limit) {
    const std::string named = Env("QT_QPA_PLATFORM");
    if (!named.empty())
        return NamedPlatformAnswers(named, listInstalled(), limit) ? std::optional<std::string>("") : std::nullopt;
    // Without a name the toolkit tries Wayland only where WAYLAND_DISPLAY is set. The
    // handshakes start first and the toolkit's platforms are listed while the servers
    // answer; a platform the toolkit lacks is then not waited for.
    const bool tryX = !Env("DISPLAY").empty();
    const bool tryWayland = !Env("WAYLAND_DISPLAY").empty();
    std::vector<Check> checks;
    if (tryX) checks.push_back(XAnswers);
    if (tryWayland) checks.push_back(WaylandAnswers);
    if (checks.empty()) return std::nullopt;
    StartedChecks started = StartChecks(checks, limit);
    const PlatformNames installed = listInstalled();
    std::vector<bool> wanted;
    if (tryX) wanted.push_back(installed.contains("xcb"));
    if (tryWayland) wanted.push_back(installed.contains("wayland"));
    const std::vector<bool> answers = FinishChecks(started, wanted);
    const bool x = tryX && answers.front();
    const bool wayland = tryWayland && answers.back();
    if (x && wayland) return "";
    if (x) return "xcb";
    if (wayland) return "wayland";
    return std::nullopt;
}
