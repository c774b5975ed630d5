// Linux: unshare(CLONE_FILES) gives the calling thread a copy of the table.

#include <sched.h>

#include "os/ThreadDescriptors.hpp"

namespace {

// ThreadSanitizer knows one descriptor table a process: the same number opened
// in two tables would look to it like one descriptor used without a lock. Its
// builds keep the shared table, which is slower but behaves alike.
#if defined(__SANITIZE_THREAD__)
constexpr bool kTablesOfTheirOwn = false;
#else
constexpr bool kTablesOfTheirOwn = true;
#endif

}  // namespace

void UseOwnDescriptorTable() {
    // On failure (no memory for the copy) the thread keeps sharing the table,
    // which is slower but as correct.
    if (kTablesOfTheirOwn) (void)unshare(CLONE_FILES);
}
