#pragma once
// Whether a window system can be used, decided before the toolkit starts (the
// toolkit ends the process when it cannot connect): by the window system's own
// handshake, each within a few seconds.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

// The platforms the toolkit can load, by name in lower case: "xcb", "wayland",
// "offscreen" and so on.
using PlatformNames = std::set<std::string>;

// Lists those platforms; called at most once, while the servers' handshakes run.
using PlatformLister = std::function<PlatformNames()>;

// The platform to name to the toolkit: "xcb" or "wayland" when only that one
// answers, "" when the toolkit may choose (both answer, or QT_QPA_PLATFORM names a
// platform that answers or needs no server, or the system always has a display),
// nothing when no display can be used. A display can be used when its server
// completes the handshake in time: X11's connection setup (the authorization
// accepted, the screen of DISPLAY present), Wayland's first round trip. A platform
// QT_QPA_PLATFORM names that is not in the installed ones counts as none; those are
// listed by `listInstalled` while the handshakes run (where QT_QPA_PLATFORM names
// platforms, before). Each handshake is given `limit`.
std::optional<std::string> FindDisplayPlatform(const PlatformLister& listInstalled, std::chrono::milliseconds limit);
inline std::optional<std::string> FindDisplayPlatform(const PlatformNames& installed, std::chrono::milliseconds limit) {
    return FindDisplayPlatform([&installed] { return installed; }, limit);
}

// How long a display server may take to complete its handshake.
inline constexpr std::chrono::milliseconds kHandshakeLimit{3000};

// The same with kHandshakeLimit, or a shorter limit that the tests give in
// TRACKLOOM_TEST_HANDSHAKE_MS (see HandshakeLimitFrom).
std::optional<std::string> FindDisplayPlatform(const PlatformLister& listInstalled);
inline std::optional<std::string> FindDisplayPlatform(const PlatformNames& installed) {
    return FindDisplayPlatform([&installed] { return installed; });
}

// The limit `knob` (TRACKLOOM_TEST_HANDSHAKE_MS, a knob of the tests) gives: a whole
// number of milliseconds from 1 to kHandshakeLimit's. Anything else (none, more, not
// a number) leaves kHandshakeLimit. The knob only shortens the wait, so at worst a
// slow server counts as no display and the program says so; it never lets a server
// that does not answer pass.
inline std::chrono::milliseconds HandshakeLimitFrom(const char* knob) {
    if (!knob || *knob < '0' || *knob > '9') return kHandshakeLimit;
    char* end = nullptr;
    const long long value = std::strtoll(knob, &end, 10);
    if (*end != '\0' || value < 1 || value > kHandshakeLimit.count()) return kHandshakeLimit;
    return std::chrono::milliseconds(value);
}
