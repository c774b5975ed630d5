// Linux keeps the thread's voluntary context switches in getrusage(RUSAGE_THREAD).

#include <sys/resource.h>

#include "os/ThreadWaits.hpp"

long ThreadWaitCount() {
    struct rusage usage {};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : -1;
}
