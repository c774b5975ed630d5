/*
 * Finds out which display server answers by making real socket connections and closing them at
 * once. FindDisplayPlatform follows QT_QPA_PLATFORM when it is set; otherwise it tries both X and
 * Wayland, as the environment describes them, and names the one that answered. The Socket class
 * owns each descriptor, so no attempt leaves one open.
 */
#include "winsys/Display.hpp"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Owns a socket descriptor.
class Socket {
public:
    explicit Socket(int family, int type = SOCK_STREAM) : m_fd(socket(family, type | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (m_fd >= 0) close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    bool Connect(const sockaddr* address, socklen_t length) const {
        return m_fd >= 0 && connect(m_fd, address, length) == 0;
    }

private:
    int m_fd;
};

// A local socket; `abstract` names one in the abstract namespace (Linux), which a
// private /tmp does not hide.
bool ConnectLocal(const std::string& path, bool abstract) {
    // The zeroed address supplies both the leading zero byte of an abstract name and the
    // terminator of a path.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    // Where sun_path has 108 bytes, a path may be 107 long and an abstract name 106 after its zero
    // byte.
    if (path.empty() || path.size() + offset >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // Every counted byte belongs to an abstract name, so its length must stop at the last
    // character, while a path counts its terminator. With sun_path at offset 2,
    // "/tmp/.X11-unix/X0" (17 characters) gives 20 either way: 2 + 1 + 17 or 2 + 17 + 1.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return Socket(AF_UNIX).Connect(reinterpret_cast<const sockaddr*>(&address), length);
}

bool ConnectTcp(const std::string& host, int port) {
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    // A host may resolve to several addresses, such as IPv6 and IPv4; the first that accepts ends
    // the loop.
    for (const addrinfo* a = found; a && !connected; a = a->ai_next)
        connected = Socket(a->ai_family).Connect(a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return connected;
}

// DISPLAY is "[host]:number[.screen]"; an empty host or "unix" means this machine's socket.
bool XReachable() {
    const std::string display = Env("DISPLAY");
    // The last colon separates the number, so a host may contain colons itself. "localhost:10.0"
    // gives host "localhost" and number "10", hence TCP port 6010.
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return ConnectLocal(path, true) || ConnectLocal(path, false);
    }
    // At most five digits reach std::stoi, which would throw on a number too large for an int.
    return number.size() < 6 && ConnectTcp(host, 6000 + std::stoi(number));
}

// WAYLAND_DISPLAY names a socket in XDG_RUNTIME_DIR, or is a path of its own.
bool WaylandReachable(bool platformNamed) {
    std::string name = Env("WAYLAND_DISPLAY");
    // The default name is tried only when QT_QPA_PLATFORM asks for Wayland; the automatic choice
    // needs WAYLAND_DISPLAY to be set.
    if (name.empty() && platformNamed) name = "wayland-0";  // the library's default
    if (name.empty()) return false;
    if (name[0] == '/') return ConnectLocal(name, false);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && ConnectLocal(runtime + "/" + name, false);
}

// QT_QPA_PLATFORM may list several platforms separated by ";", tried in order.
bool NamedPlatformReachable(const std::string& platforms) {
    size_t start = 0;
    while (start <= platforms.size()) {
        // For the last entry find returns npos, which min turns into the length. "xcb;wayland"
        // gives entries at 0 to 3 and 4 to 11, then start becomes 12 and the loop ends.
        const size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string entry = platforms.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));  // "xcb:option=value"
        if (name == "xcb") {
            if (XReachable()) return true;
        } else if (name == "wayland" || name.starts_with("wayland-")) {
            if (WaylandReachable(true)) return true;
        } else if (!name.empty()) {
            return true;  // offscreen, vnc, eglfs and the like need no display server
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::optional<std::string> FindDisplayPlatform() {
    const std::string named = Env("QT_QPA_PLATFORM");
    // An empty string and nullopt differ here: the first leaves the choice to the toolkit, the
    // second means no display.
    if (!named.empty()) return NamedPlatformReachable(named) ? std::optional<std::string>("") : std::nullopt;
    const bool x = XReachable();
    const bool wayland = WaylandReachable(false);
    if (x && wayland) return "";
    if (x) return "xcb";
    if (wayland) return "wayland";
    return std::nullopt;
}
