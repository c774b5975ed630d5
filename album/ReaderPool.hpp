#pragma once
// How many worker threads a scan may run besides its own thread to list its
// folders and read its songs. Listings and reads from the cache are work for a
// processor: more workers than allowed processors only take turns on them.
// Those that wait on the disk cost no processor, so there the pool grows to its
// limit, where the disk gets many requests at once.

#include <chrono>
#include <cstddef>

// The most workers a scan runs, whatever the machine: on a slow disk each
// keeps one more request under way. Reads of songs gain from more requests at
// once than listings of folders do (measured on a cold solid-state disk: 128
// readers against 64, some 10 % faster; listings alone, slower with 128).
inline constexpr int kMostReaderThreads = 128;
inline constexpr int kMostListingThreads = 64;

// `allowedCpus` processors this process may use; `slowDisk` once reads have been
// seen waiting on the disk; `readTracks` when the songs are read too. 0 means
// the scan's own thread does all the work.
int ReaderPoolLimit(int allowedCpus, bool slowDisk, bool readTracks);

// Whether `reads` reads that took `elapsed` together waited on the disk: far
// slower than reads from the cache, and, where the system counts the thread's
// waits (`waits` >= 0, -1 where it doesn't), the thread went to sleep for at
// least every other read. A thread that only lost its processor to others for
// a while (more busy threads than processors) did not wait on the disk.
bool ReadsWaitedOnDisk(std::chrono::nanoseconds elapsed, std::size_t reads, long waits);
