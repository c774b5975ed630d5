#pragma once
// "--help" and "--version": answered on standard output before any window or
// display is needed. Every other argument is left to the application.

#include <optional>
#include <string>
#include <vector>

// The text to print when the arguments ask for the help or the version (the first
// of the two that appears wins); nothing otherwise.
std::optional<std::string> InfoRequested(const std::vector<std::string>& args);
