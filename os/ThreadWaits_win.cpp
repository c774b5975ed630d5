// Windows counts no voluntary waits per thread: the reader goes by time alone.

#include "os/ThreadWaits.hpp"

long ThreadWaitCount() { return -1; }
