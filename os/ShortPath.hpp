#pragma once
// Short (8.3) names: the form of a path that players reading the system code
// page can always name, where the volume keeps short names.

#include <optional>
#include <string>

// The short form of an existing file's path, each part that has a short name
// given it (a part without one stays long); nothing when the file cannot be
// found. POSIX has no short names: nothing.
std::optional<std::string> ShortPathOf(const std::string& path);
