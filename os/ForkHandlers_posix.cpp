// pthread_atfork runs the handlers around every fork() of the process.

#include <pthread.h>

#include "os/ForkHandlers.hpp"

void RegisterForkHandlers(void (*prepare)(), void (*parent)(), void (*child)()) {
    (void)pthread_atfork(prepare, parent, child);
}
