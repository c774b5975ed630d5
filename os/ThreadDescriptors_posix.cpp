// Linux: close_range with CLOSE_RANGE_UNSHARE gives the calling thread a table
// of its own without the process's descriptors above the standard three.

#include <linux/close_range.h>
#include <unistd.h>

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
    if (!kTablesOfTheirOwn) return;
    // The copy leaves out what is closed, so it costs next to nothing. Where
    // close_range is missing (kernels before 5.9), and on failure (no memory
    // for the table), the thread keeps sharing the process's table, which is
    // slower but as correct.
    (void)close_range(3, ~0U, CLOSE_RANGE_UNSHARE);
}
