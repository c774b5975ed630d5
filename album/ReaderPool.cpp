#include "album/ReaderPool.hpp"

#include <algorithm>

int ReaderPoolLimit(int allowedCpus, bool slowDisk, bool readTracks) {
    const int most = readTracks ? kMostReaderThreads : kMostListingThreads;
    if (slowDisk) return most;
    // On one processor a worker would only take it from the listing.
    if (allowedCpus <= 1) return 0;
    return std::min(allowedCpus, most);
}

bool ReadsWaitedOnDisk(std::chrono::nanoseconds elapsed, std::size_t reads, long waits) {
    // A read from the cache takes some microseconds; one that waits on a solid-state
    // disk some tens to a hundred and more. Where the thread's sleeps are counted they
    // tell a wait on the disk from a wait for a processor, so a lower time suffices;
    // by time alone only reads far slower than any from the cache count.
    constexpr auto kSleptRead = std::chrono::microseconds(40);
    constexpr auto kSlowRead = std::chrono::microseconds(200);
    if (reads == 0) return false;
    const auto perRead = waits < 0 ? kSlowRead : kSleptRead;
    if (elapsed <= static_cast<long long>(reads) * perRead) return false;
    return waits < 0 || static_cast<std::size_t>(waits) * 2 >= reads;
}
