#include "album/ReaderPool.hpp"

#include <algorithm>

int ReaderPoolLimit(int allowedCpus, bool slowDisk) {
    if (slowDisk) return kMostReaderThreads;
    // On one processor a worker would only take it from the listing.
    if (allowedCpus <= 1) return 0;
    return std::min(allowedCpus, kMostReaderThreads);
}

bool ReadsWaitedOnDisk(std::chrono::nanoseconds elapsed, std::size_t reads, long waits) {
    // A read from the cache takes some microseconds; one that waits on the disk, far longer.
    constexpr auto kSlowRead = std::chrono::microseconds(200);
    if (reads == 0 || elapsed <= static_cast<long long>(reads) * kSlowRead) return false;
    return waits < 0 || static_cast<std::size_t>(waits) * 2 >= reads;
}
