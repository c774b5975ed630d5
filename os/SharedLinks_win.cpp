#include "os/SharedLinks.hpp"

// Windows has no sticky folders; creating a link there takes a right of its own.
bool LinksOnPathMayBeFollowed(const std::string&) { return true; }
