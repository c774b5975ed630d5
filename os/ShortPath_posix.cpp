/*
 * Gives nothing for every path, without looking at the file system.
 */
#include "os/ShortPath.hpp"

std::optional<std::string> ShortPathOf(const std::string&) { return std::nullopt; }
