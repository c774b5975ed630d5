// The display decision, against listening sockets the test serves itself: an X
// server on an abstract socket or on TCP, a Wayland compositor in XDG_RUNTIME_DIR.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.hpp"
#include "winsys/Display.hpp"

namespace {

// A listening socket, closed at the end of the test.
class Listener {
public:
    // A local socket at `path`, or in the abstract namespace when `abstract`.
    static Listener Local(const std::string& path, bool abstract) {
        Listener l(AF_UNIX);
        sockaddr_un a {};
        a.sun_family = AF_UNIX;
        // In the abstract namespace the first byte of sun_path stays zero and the name starts at
        // byte 1; a path starts at byte 0 and ends at a zero that is already there.
        std::memcpy(a.sun_path + (abstract ? 1 : 0), path.data(), path.size());
        // The one byte more is the closing zero of a path or the leading zero of an abstract name.
        // An abstract name is compared over the whole length given, so passing the full size of
        // sun_path would bind another name: the 21 characters of "/tmp/.X11-unix/X62345" give 22
        // bytes.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        l.Listen(reinterpret_cast<sockaddr*>(&a), length);
        return l;
    }
    // A TCP socket on the loopback address at a port the system picks.
    static Listener Tcp() {
        Listener l(AF_INET);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        l.Listen(reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        // The address went in with port 0, so the port really taken can be read only after the
        // bind.
        getsockname(l.m_fd, reinterpret_cast<sockaddr*>(&a), &length);
        l.m_port = ntohs(a.sin_port);
        return l;
    }
    // The descriptor has one owner: the source is set to -1, or its destructor would close the
    // socket when m_listeners takes in a temporary or grows.
    Listener(Listener&& other) noexcept : m_fd(other.m_fd), m_port(other.m_port) { other.m_fd = -1; }
    ~Listener() {
        if (m_fd >= 0) close(m_fd);
    }
    int Port() const { return m_port; }

private:
    explicit Listener(int family) : m_fd(socket(family, SOCK_STREAM, 0)) {}
    void Listen(sockaddr* address, socklen_t length) {
        // Nothing here accepts: a connect succeeds once the socket listens, and the kernel keeps
        // the connection in the queue.
        if (bind(m_fd, address, length) != 0 || listen(m_fd, 4) != 0) ADD_FAILURE() << "cannot listen";
    }
    int m_fd;
    int m_port = 0;
};

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            const char* value = std::getenv(name);
            // Copied before the unsetenv, which may invalidate what getenv returned. A variable
            // that wasn't set gets no entry, so TearDown leaves it unset.
            if (value) m_saved[name] = value;
            unsetenv(name);
        }
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) unsetenv(name);
        for (const auto& [name, value] : m_saved) setenv(name.c_str(), value.c_str(), 1);
    }
    // An X server ":N" on an abstract socket only, as a private /tmp leaves it.
    std::string ServeX() {
        // Process 12345 serves ":62345"; the number follows the process id so that test programs
        // running side by side seldom ask for the same name.
        const std::string number = std::to_string(60000 + getpid() % 5000);
        m_listeners.push_back(Listener::Local("/tmp/.X11-unix/X" + number, true));
        return ":" + number;
    }
    std::string ServeWayland() {
        m_listeners.push_back(Listener::Local(m_runtime / "wayland-test", false));
        return "wayland-test";
    }
    std::string ServeTcpX() {
        m_listeners.push_back(Listener::Tcp());
        // Display N over TCP is port 6000 + N, so port 43210 becomes "localhost:37210.0".
        return "localhost:" + std::to_string(m_listeners.back().Port() - 6000) + ".0";
    }

    TempDir m_runtime;
    std::vector<Listener> m_listeners;
    std::map<std::string, std::string> m_saved;
};

void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

TEST_F(DisplayTest, ChoosesThePlatformThatAnswers) {
    EXPECT_EQ(FindDisplayPlatform(), std::nullopt) << "nothing named";

    Set("DISPLAY", ServeX());
    EXPECT_EQ(FindDisplayPlatform(), "xcb") << "an X server reached without its socket file";

    Set("WAYLAND_DISPLAY", ServeWayland());
    EXPECT_EQ(FindDisplayPlatform(), "") << "both: the toolkit chooses";

    unsetenv("DISPLAY");
    EXPECT_EQ(FindDisplayPlatform(), "wayland");

    Set("DISPLAY", ServeTcpX());
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(FindDisplayPlatform(), "xcb") << "an X server over TCP";
}

TEST_F(DisplayTest, NamedButUnservedDisplaysAreNoDisplay) {
    // A well-formed address whose port was open a moment ago, so its text alone can't show that
    // nobody answers.
    const std::string closedTcp = ServeTcpX();
    m_listeners.clear();  // nobody listens there any more
    for (const std::string& display : std::vector<std::string>{":59999", "unix:59999.0", closedTcp, "nonsense", ":", ":x"}) {
        Set("DISPLAY", display);
        EXPECT_EQ(FindDisplayPlatform(), std::nullopt) << display;
    }
    unsetenv("DISPLAY");
    Set("WAYLAND_DISPLAY", "wayland-none");
    EXPECT_EQ(FindDisplayPlatform(), std::nullopt);
}

TEST_F(DisplayTest, AToolkitPlatformIsCheckedOnlyWhenItNeedsAServer) {
    // The server listens from here on, but DISPLAY stays unset until the loop is done, so "xcb"
    // and "wayland;xcb" find no display there.
    const std::string x = ServeX();
    const std::map<std::string, std::optional<std::string>> cases = {
        {"offscreen", ""}, {"vnc:size=800x600", ""}, {"xcb", std::nullopt}, {"wayland", std::nullopt},
        {"wayland;xcb", std::nullopt}};
    for (const auto& [platform, expected] : cases) {
        Set("QT_QPA_PLATFORM", platform);
        EXPECT_EQ(FindDisplayPlatform(), expected) << platform;
    }
    Set("DISPLAY", x);
    Set("QT_QPA_PLATFORM", "wayland;xcb");
    EXPECT_EQ(FindDisplayPlatform(), "") << "the second of the list answers";
}

}  // namespace
