#pragma once
// Whether a window system can be used, decided before the toolkit starts (the
// toolkit ends the process when it cannot connect): by the window system's own
// handshake, each within a few seconds.

#include <optional>
#include <set>
#include <string>

// The platforms the toolkit can load, by name in lower case: "xcb", "wayland",
// "offscreen" and so on.
using PlatformNames = std::set<std::string>;

// The platform to name to the toolkit: "xcb" or "wayland" when only that one
// answers, "" when the toolkit may choose (both answer, or QT_QPA_PLATFORM names a
// platform that answers or needs no server, or the system always has a display),
// nothing when no display can be used. A display can be used when its server
// completes the handshake in time: X11's connection setup (the authorization
// accepted, the screen of DISPLAY present), Wayland's first round trip. A platform
// QT_QPA_PLATFORM names that is not in `installed` counts as none.
std::optional<std::string> FindDisplayPlatform(const PlatformNames& installed);
