#pragma once
// Runs a check in a child process without root's rights, so that folders and
// files without read permission really cannot be read (root reads them all).

#include <functional>
#include <string>

// The child runs `check` with a temporary folder of its own and returns its
// verdict; a failure's explanation goes to standard error. True when it passed.
bool RunUnprivileged(const std::function<bool(const std::string& folder)>& check);
