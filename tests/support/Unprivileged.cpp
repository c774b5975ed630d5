/*
 * Runs checks in forked children, so a change of user made there stays there. The exit code is the
 * child's only answer, and what a check changes in memory is lost to the caller.
 */
#include "support/Unprivileged.hpp"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Waits for the child and tells whether it ended with exit code 0.
bool ChildPassed(pid_t child) {
    int status = 0;
    // A failed fork gives -1, which waitpid would take as "any child".
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool RunUnprivileged(const std::function<bool(const std::string& folder)>& check) {
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // A process that is not root keeps its user. Exit codes 2 and 3 both reach the caller as
        // false.
        if (geteuid() == 0 && !BecomeUser({kNobody, kNobody, {}})) _exit(2);
        // Made after the change of user, so the folder belongs to the user the check runs as.
        std::string folder = "/tmp/trackloom-unprivileged-XXXXXX";
        if (!mkdtemp(folder.data())) _exit(3);
        const bool passed = check(folder + "/");
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(passed ? 0 : 1);
    }
    return ChildPassed(child);
}

bool BecomeUser(const Identity& who) {
    // Groups first: once the user is no longer root, it can change none of them.
    return setgroups(who.groups.size(), who.groups.data()) == 0 && setgid(who.gid) == 0 && setuid(who.uid) == 0;
}

bool RunAs(const Identity& who, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) _exit(BecomeUser(who) && check() ? 0 : 1);
    return ChildPassed(child);
}
