// Linux: unshare(CLONE_FILES) gives the calling thread a copy of the table.

#include <sched.h>

#include "os/ThreadDescriptors.hpp"

void UseOwnDescriptorTable() {
    // On failure (no memory for the copy) the thread keeps sharing the table,
    // which is slower but as correct.
    (void)unshare(CLONE_FILES);
}
