#pragma once
// A file system of a test's own: a tmpfs mounted in a child process that has a
// mount namespace of its own, so nobody else sees it and it goes with the child
// (nothing to clean up, whatever the test does).

#include <functional>
#include <ostream>
#include <string>

enum class MountRun { Passed, Failed, CannotMount };

// A failed check names the result.
inline void PrintTo(MountRun run, std::ostream* out) {
    *out << (run == MountRun::Passed ? "Passed" : run == MountRun::Failed ? "Failed" : "CannotMount");
}

// Mounts a tmpfs with `flags` (MS_...) and `options` ("size=2M") on the existing
// folder `mountPoint` in a child process, and runs `check` there with the folder
// (ending in "/"). CannotMount: the machine lets this process mount nothing
// (not root, or a container without the right).
MountRun RunOnOwnMount(const std::string& mountPoint, unsigned long flags, const std::string& options,
                       const std::function<bool(const std::string& folder)>& check);
