#include "os/Display.hpp"

// A Windows session always has its desktop; the toolkit chooses its own platform.
std::optional<std::string> FindDisplayPlatform(const PlatformLister&, std::chrono::milliseconds) { return std::string(); }
std::optional<std::string> FindDisplayPlatform(const PlatformLister&) { return std::string(); }
