// Times programs from their start to their main window being mapped on the X server
// DISPLAY names: it watches the root window's children (SubstructureNotify), starts
// the program, waits for the MapNotify of a top-level window whose _NET_WM_PID is the
// program's, then kills it. Each program gets a fresh, empty settings folder
// (XDG_CONFIG_HOME) in every run; the programs take turns, in alternating order.
//
//   start_to_window REPETITIONS PROGRAM...
// prints per program one line: the program, then the median and every run in seconds.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's _NET_WM_PID, 0 without one.
uint32_t WindowPid(const Connection& x, xcb_window_t window) {
    const auto reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
        xcb_get_property_reply(x.c, xcb_get_property(x.c, 0, window, x.pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return 0;
    return *static_cast<uint32_t*>(xcb_get_property_value(reply.get()));
}

pid_t Start(const std::string& program, const std::string& settings) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);  // the programs' chatter kept out of the results
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Seconds from the program's start to the map of its window; a negative number when
// it ended first or took more than 30 s.
double TimeOnce(const Connection& x, const std::string& program) {
    char folderName[] = "/tmp/start-to-window-XXXXXX";
    if (!mkdtemp(folderName)) return -1;
    const std::string folder = folderName;
    const auto start = Clock::now();
    const pid_t pid = Start(program, folder);
    double seconds = -1;
    while (pid > 0 && Clock::now() - start < std::chrono::seconds(30)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x.c), &std::free);
        if (!event) {
            if (xcb_connection_has_error(x.c) || waitpid(pid, nullptr, WNOHANG) == pid) break;
            pollfd wait{xcb_get_file_descriptor(x.c), POLLIN, 0};
            poll(&wait, 1, 10);
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (map->event == x.root && WindowPid(x, map->window) == static_cast<uint32_t>(pid)) {
            seconds = elapsed;
            break;
        }
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_to_window REPETITIONS PROGRAM...\n");
        return 2;
    }
    const int repetitions = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    Connection x;
    int screen = 0;
    x.c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(x.c)) {
        std::fprintf(stderr, "start_to_window: cannot connect to the X server\n");
        return 2;
    }
    x.root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    x.pidAtom = Atom(x.c, "_NET_WM_PID");
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, x.root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x.c);

    std::vector<std::vector<double>> times(programs.size());
    for (const std::string& program : programs) TimeOnce(x, program);  // the page cache warmed
    for (int r = 0; r < repetitions; ++r) {
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t which = r % 2 == 0 ? i : programs.size() - 1 - i;
            const double seconds = TimeOnce(x, programs[which]);
            if (seconds < 0) {
                std::fprintf(stderr, "start_to_window: %s showed no window\n", programs[which].c_str());
                return 1;
            }
            times[which].push_back(seconds);
        }
    }
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> sorted = times[i];
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        std::printf("%s %.6f", programs[i].c_str(), median);
        for (const double t : times[i]) std::printf(" %.6f", t);
        std::printf("\n");
    }
    return 0;
}
