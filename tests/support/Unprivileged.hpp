#pragma once
// Runs a check in a child process without root's rights, so that folders and
// files without read permission really cannot be read (root reads them all).

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// The child runs `check` with a temporary folder of its own and returns its
// verdict; a failure's explanation goes to standard error. True when it passed.
bool RunUnprivileged(const std::function<bool(const std::string& folder)>& check);

// A user of the machine: who the kernel takes a process for.
struct Identity {
    uid_t uid;
    gid_t gid;                  // the primary group
    std::vector<gid_t> groups;  // the supplementary groups
};

// Makes this process that user, for good (only root can). True when it worked.
bool BecomeUser(const Identity& who);

// Runs `check` in a child process as that user; true when it returned true.
bool RunAs(const Identity& who, const std::function<bool()>& check);
