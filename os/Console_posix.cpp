#include "os/Console.hpp"

// Standard output is always there on POSIX.
void UseParentConsoleForOutput() {}
