// Windows starts processes afresh: there is no fork to prepare for.

#include "os/ForkHandlers.hpp"

void RegisterForkHandlers(void (*)(), void (*)(), void (*)()) {}
