// The display decision, against servers the test runs itself: X servers on an
// abstract socket or on TCP and Wayland compositors in XDG_RUNTIME_DIR, each
// answering its handshake, refusing it, or never saying anything.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "os/Display.hpp"
#include "support/TempDir.hpp"

namespace {

enum class Answer { Accept, Refuse, Never };

void Put16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
size_t Padded(size_t n) { return (n + 3) & ~size_t{3}; }

bool ReadAll(int fd, std::string& bytes, size_t n) {
    bytes.resize(n);
    return n == 0 || recv(fd, bytes.data(), n, MSG_WAITALL) == static_cast<ssize_t>(n);
}

// The X server's reply to a connection setup: success with `screens` screens (no
// vendor, formats or depths), or failure with a reason. Client and server share
// the machine, so the byte order is this machine's, as the client asked.
std::string XSetupReply(Answer answer, int screens) {
    std::string reply;
    if (answer == Answer::Refuse) {
        const std::string reason = "No protocol specified";
        reply += '\0';
        reply += static_cast<char>(reason.size());
        Put16(reply, 11);
        Put16(reply, 0);
        Put16(reply, static_cast<uint16_t>(Padded(reason.size()) / 4));
        reply += reason;
        reply.resize(8 + Padded(reason.size()), '\0');
        return reply;
    }
    reply += '\1';
    reply += '\0';
    Put16(reply, 11);
    Put16(reply, 0);
    Put16(reply, static_cast<uint16_t>((32 + 40 * screens) / 4));
    Put32(reply, 0);           // release
    Put32(reply, 0x200000);    // resource id base
    Put32(reply, 0x1fffff);    // resource id mask
    Put32(reply, 0);           // motion buffer size
    Put16(reply, 0);           // vendor length
    Put16(reply, 0xffff);      // maximum request length
    reply += static_cast<char>(screens);
    reply += '\0';             // pixmap formats
    reply += std::string{'\0', '\0', '\x20', '\x20', '\x08', '\xff'};
    Put32(reply, 0);           // pad
    reply += std::string(40 * static_cast<size_t>(screens), '\0');  // screens without depths
    return reply;
}

// Serves one kind of display on a listening socket from a thread of its own.
class Server {
public:
    enum Kind { X, Wayland };

    // Serves on `bound`, a socket bound to its address.
    Server(Kind kind, Answer answer, int bound, int screens = 1)
        : m_kind(kind), m_answer(answer), m_screens(screens), m_fd(bound) {
        if (listen(m_fd, 8) != 0) ADD_FAILURE() << "cannot listen";
        sockaddr_in in {};
        socklen_t inLength = sizeof in;
        if (getsockname(m_fd, reinterpret_cast<sockaddr*>(&in), &inLength) == 0 && in.sin_family == AF_INET)
            m_port = ntohs(in.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~Server() {
        m_stop = true;
        m_thread.join();
        for (const int fd : m_held) close(fd);
        close(m_fd);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    int Port() const { return m_port; }
    int Accepted() const { return m_accepted; }
    // Waits until a client has connected, `limit` at most; whether one has.
    bool WaitForAClient(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        return m_connected.wait_for(lock, limit, [this] { return m_accepted > 0; });
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 20) != 1) continue;
            const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            {
                std::lock_guard lock(m_mutex);
                ++m_accepted;
            }
            m_connected.notify_all();
            if (m_answer == Answer::Never) {
                m_held.push_back(client);  // connected, and then silence
                continue;
            }
            if (m_kind == X) AnswerX(client);
            else AnswerWayland(client);
            m_held.push_back(client);
        }
    }
    // The setup request: byte order, pad, version (2 x 2), name and data lengths, pad, then both padded.
    void AnswerX(int client) {
        std::string request;
        if (!ReadAll(client, request, 12)) return;
        uint16_t nameLength = 0, dataLength = 0;
        std::memcpy(&nameLength, request.data() + 6, 2);
        std::memcpy(&dataLength, request.data() + 8, 2);
        std::string authorization;
        if (!ReadAll(client, authorization, Padded(nameLength) + Padded(dataLength))) return;
        const std::string reply = XSetupReply(m_answer, m_screens);
        (void)!write(client, reply.data(), reply.size());
    }
    // The first round trip: wl_display.sync (object 1, opcode 0, a new callback id);
    // the answer is wl_callback.done on that callback.
    void AnswerWayland(int client) {
        std::string request;
        if (!ReadAll(client, request, 12)) return;
        uint32_t callback = 0;
        std::memcpy(&callback, request.data() + 8, 4);
        std::string done;
        Put32(done, callback);
        Put32(done, (12u << 16) | 0u);
        Put32(done, 1);
        (void)!write(client, done.data(), done.size());
    }

    Kind m_kind;
    Answer m_answer;
    int m_screens;
    int m_fd;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;  // with m_connected, for WaitForAClient
    std::condition_variable m_connected;
    std::vector<int> m_held;
    std::thread m_thread;
};

// A socket bound to `address`, or -1 when the address is taken.
int Bound(int family, const sockaddr* address, socklen_t length) {
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, address, length) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

const PlatformNames kInstalled = {"xcb", "wayland", "wayland-egl", "offscreen", "vnc", "minimal"};

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            if (value) m_saved[name] = value;
            unsetenv(name);
        }
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        setenv("XAUTHORITY", (m_runtime / "no-cookies").c_str(), 1);
    }
    void TearDown() override {
        m_servers.clear();
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
    }
    // An X server ":N" on an abstract socket only, as a private /tmp leaves it.
    // The first free number from one of this process's own: tests run side by side.
    std::string ServeX(Answer answer = Answer::Accept, int screens = 1) {
        for (int number = 60000 + getpid() % 5000;; ++number) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un a {};
            a.sun_family = AF_UNIX;
            std::memcpy(a.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            const int fd = Bound(AF_UNIX, reinterpret_cast<sockaddr*>(&a), length);
            if (fd < 0) continue;
            m_servers.push_back(std::make_unique<Server>(Server::X, answer, fd, screens));
            return ":" + std::to_string(number);
        }
    }
    std::string ServeTcpX() {
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int fd = Bound(AF_INET, reinterpret_cast<sockaddr*>(&a), sizeof a);
        EXPECT_GE(fd, 0);
        m_servers.push_back(std::make_unique<Server>(Server::X, Answer::Accept, fd));
        return "localhost:" + std::to_string(m_servers.back()->Port() - 6000) + ".0";
    }
    Server& LastServer() { return *m_servers.back(); }
    std::string ServeWayland(Answer answer = Answer::Accept) {
        const std::string name = "wayland-test-" + std::to_string(m_servers.size());
        const std::string path = m_runtime / name;
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.data(), path.size());
        const int fd = Bound(AF_UNIX, reinterpret_cast<sockaddr*>(&a), sizeof a);
        EXPECT_GE(fd, 0);
        m_servers.push_back(std::make_unique<Server>(Server::Wayland, answer, fd));
        return name;
    }

    static constexpr const char* kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                                                 "XAUTHORITY", "WAYLAND_SOCKET", "TRACKLOOM_TEST_HANDSHAKE_MS"};
    TempDir m_runtime;
    std::vector<std::unique_ptr<Server>> m_servers;
    std::map<std::string, std::string> m_saved;
};

void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

TEST_F(DisplayTest, ChoosesThePlatformThatAnswers) {
    EXPECT_EQ(FindDisplayPlatform(kInstalled), std::nullopt) << "nothing named";

    Set("DISPLAY", ServeX());
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "xcb") << "an X server reached without its socket file";

    Set("WAYLAND_DISPLAY", ServeWayland());
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "") << "both: the toolkit chooses";

    unsetenv("DISPLAY");
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "wayland");

    Set("DISPLAY", ServeTcpX());
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "xcb") << "an X server over TCP";
}

TEST_F(DisplayTest, NamedButUnservedDisplaysAreNoDisplay) {
    for (const std::string& display : std::vector<std::string>{":59999", "unix:59999.0", "localhost:59999", "nonsense", ":", ":x"}) {
        Set("DISPLAY", display);
        EXPECT_EQ(FindDisplayPlatform(kInstalled), std::nullopt) << display;
    }
    unsetenv("DISPLAY");
    Set("WAYLAND_DISPLAY", "wayland-none");
    EXPECT_EQ(FindDisplayPlatform(kInstalled), std::nullopt);
}

// A server that is there but would not let the toolkit work: it refuses the
// authorization (as after su), lacks the screen named, or never answers.
TEST_F(DisplayTest, AServerThatFailsItsHandshakeIsNoDisplay) {
    const std::string refusing = ServeX(Answer::Refuse);
    const std::string oneScreen = ServeX(Answer::Accept, 1);
    const std::string twoScreens = ServeX(Answer::Accept, 2);
    const std::map<std::string, std::optional<std::string>> cases = {
        {refusing, std::nullopt},  {oneScreen + ".0", "xcb"}, {oneScreen + ".5", std::nullopt},
        {twoScreens + ".1", "xcb"}, {twoScreens + ".2", std::nullopt}};
    for (const auto& [display, expected] : cases) {
        Set("DISPLAY", display);
        EXPECT_EQ(FindDisplayPlatform(kInstalled), expected) << display;
    }
}

// A socket that takes the connection and then says nothing: the check gives up
// when its limit is up, for X and Wayland alike, named or not. The test gives the
// check a short limit of its own rather than wait out the program's.
TEST_F(DisplayTest, AServerThatNeverAnswersIsNoDisplay) {
    constexpr std::chrono::milliseconds kShort{200};
    Set("DISPLAY", ServeX(Answer::Never));
    Set("WAYLAND_DISPLAY", ServeWayland(Answer::Never));
    EXPECT_EQ(FindDisplayPlatform(kInstalled, kShort), std::nullopt);
    Set("QT_QPA_PLATFORM", "wayland;xcb");
    EXPECT_EQ(FindDisplayPlatform(kInstalled, kShort), std::nullopt);
}

// The tests' knob can only shorten the program's limit, never lengthen or lift it.
TEST(HandshakeLimitTest, TheKnobOnlyShortensTheLimit) {
    using std::chrono::milliseconds;
    EXPECT_EQ(HandshakeLimitFrom(nullptr), kHandshakeLimit);
    EXPECT_EQ(HandshakeLimitFrom("250"), milliseconds(250));
    EXPECT_EQ(HandshakeLimitFrom("1"), milliseconds(1));
    EXPECT_EQ(HandshakeLimitFrom("3000"), kHandshakeLimit);
    for (const char* knob : {"", "0", "3001", "100000000000000000000", "-5", "+5", " 5", "5 ", "5ms", "abc", "0x10"})
        EXPECT_EQ(HandshakeLimitFrom(knob), kHandshakeLimit) << "\"" << knob << "\"";
}

TEST_F(DisplayTest, AToolkitPlatformIsCheckedOnlyWhenItNeedsAServer) {
    const std::string x = ServeX();
    const std::map<std::string, std::optional<std::string>> cases = {
        {"offscreen", ""},          {"vnc:size=800x600", ""}, {"OffScreen", ""},
        {"nonsense", std::nullopt}, {"nonsense;minimal", ""}, {"xcb", std::nullopt},
        {"wayland", std::nullopt},  {"wayland;xcb", std::nullopt}};
    for (const auto& [platform, expected] : cases) {
        Set("QT_QPA_PLATFORM", platform);
        EXPECT_EQ(FindDisplayPlatform(kInstalled), expected) << platform;
    }
    Set("DISPLAY", x);
    Set("QT_QPA_PLATFORM", "wayland;xcb");
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "") << "the second of the list answers";
}

// A connection a compositor handed over is left to the toolkit: the check would take
// the compositor's answers meant for it.
TEST_F(DisplayTest, AWaylandConnectionHandedOverIsLeftToTheToolkit) {
    Set("WAYLAND_SOCKET", "1000");
    Set("QT_QPA_PLATFORM", "wayland");
    EXPECT_EQ(FindDisplayPlatform(kInstalled), "");
}

// The toolkit's platforms are listed while the server's handshake runs, not before it
// starts: the listing here waits for the server to see the check's connection.
TEST_F(DisplayTest, ThePlatformsAreListedWhileTheServerAnswers) {
    Set("DISPLAY", ServeX(Answer::Never));
    Server& server = LastServer();
    bool connectedBeforeListing = false;
    const auto listWhenConnected = [&] {
        connectedBeforeListing = server.WaitForAClient(std::chrono::seconds(10));
        return PlatformNames{"wayland"};
    };
    // The toolkit lacks xcb: no display, and the silent server is not waited for.
    EXPECT_EQ(FindDisplayPlatform(listWhenConnected, kHandshakeLimit), std::nullopt);
    EXPECT_TRUE(connectedBeforeListing);
}

// The children of this process's threads, from /proc; "" when it has none.
std::string OwnChildren() {
    std::string children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        children += std::string(std::istreambuf_iterator<char>(list), {});
    }
    return children;
}

// The process numbers of this process's children.
std::vector<pid_t> OwnChildPids() {
    std::vector<pid_t> pids;
    std::istringstream list(OwnChildren());
    for (pid_t pid; list >> pid;) pids.push_back(pid);
    return pids;
}

int OpenPidfd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Whether this kernel marks the pidfd of a reaped process with POLLHUP.
bool PidfdsTellAReap() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    const int fd = OpenPidfd(child);
    waitpid(child, nullptr, 0);
    pollfd reaped{fd, 0, 0};
    const bool told = fd >= 0 && poll(&reaped, 1, 0) == 1 && (reaped.revents & POLLHUP);
    if (fd >= 0) close(fd);
    return told;
}

// Every check's process ends and is reaped, after an answer or none: none is left
// behind, not even as a zombie. The reaps happen on a thread of the program's;
// each child's pidfd tells when it is done.
TEST_F(DisplayTest, TheChecksLeaveNoProcessBehind) {
    if (!PidfdsTellAReap()) GTEST_SKIP() << "this kernel does not tell a reap through a pidfd";
    constexpr std::chrono::milliseconds kShort{200};
    Set("DISPLAY", ServeX());
    Set("WAYLAND_DISPLAY", ServeWayland(Answer::Never));
    EXPECT_EQ(FindDisplayPlatform(kInstalled, kShort), "xcb");
    std::vector<pollfd> children;
    for (const pid_t pid : OwnChildPids())
        if (const int fd = OpenPidfd(pid); fd >= 0) children.push_back(pollfd{fd, 0, 0});  // gone already: reaped
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (pollfd& child : children) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() > 0) poll(&child, 1, static_cast<int>(left.count()));  // events 0: only the reap's POLLHUP
        close(child.fd);
    }
    EXPECT_EQ(OwnChildren(), "");
}

// A platform the toolkit lacks is none, however well its server answers.
TEST_F(DisplayTest, APlatformTheToolkitLacksIsNoDisplay) {
    Set("DISPLAY", ServeX());
    const PlatformNames withoutX = {"wayland", "offscreen"};
    EXPECT_EQ(FindDisplayPlatform(withoutX), std::nullopt);
    Set("QT_QPA_PLATFORM", "xcb");
    EXPECT_EQ(FindDisplayPlatform(withoutX), std::nullopt);
    Set("QT_QPA_PLATFORM", "offscreen");
    EXPECT_EQ(FindDisplayPlatform({"xcb"}), std::nullopt);
}

}  // namespace
