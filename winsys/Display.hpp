#pragma once
// Whether a window system can be reached, decided by connecting to it before the
// toolkit starts (the toolkit ends the process when it cannot connect).

#include <optional>
#include <string>

// The platform to name to the toolkit: "xcb" or "wayland" when only that one can be
// reached, "" when the toolkit may choose (both reachable, or QT_QPA_PLATFORM names a
// platform that needs no connection, or the system always has a display), nothing
// when no display can be reached.
std::optional<std::string> FindDisplayPlatform();
