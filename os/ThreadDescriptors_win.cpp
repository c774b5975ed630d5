// Windows keeps no descriptor table a thread could have a copy of: nothing to do.

#include "os/ThreadDescriptors.hpp"

void UseOwnDescriptorTable() {}
