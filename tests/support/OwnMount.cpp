/*
 * Runs a check on a freshly mounted tmpfs in a forked child and reads the outcome from its exit
 * code.
 */
#include "support/OwnMount.hpp"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The check itself yields only 0 or 1, so this code can't be mistaken for its result.
constexpr int kCannotMount = 77;
}

MountRun RunOnOwnMount(const std::string& mountPoint, unsigned long flags, const std::string& options,
                       const std::function<bool(const std::string& folder)>& check) {
    const pid_t child = fork();
    if (child == 0) {
        // Private from the root down, so the mount never reaches the machine's own namespace.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("trackloom-test", mountPoint.c_str(), "tmpfs", flags, options.c_str()) != 0)
            _exit(kCannotMount);
        std::string folder = mountPoint;
        if (folder.back() != '/') folder += '/';
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(check(folder) ? 0 : 1);
    }
    int status = 0;
    // A check that dies by a signal counts as Failed.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return MountRun::Failed;
    if (WEXITSTATUS(status) == kCannotMount) return MountRun::CannotMount;
    return WEXITSTATUS(status) == 0 ? MountRun::Passed : MountRun::Failed;
}
