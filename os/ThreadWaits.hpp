#pragma once
// How many times the calling thread has gone to sleep of its own accord: to wait
// for a disk, a network or a lock, not because another thread took its
// processor. A read from the cache adds none; one from the disk at least one.

// The count so far; -1 where the system does not keep it per thread.
long ThreadWaitCount();
