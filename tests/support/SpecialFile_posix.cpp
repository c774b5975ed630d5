/*
 * Creates a FIFO for its owner; an existing path fails.
 */
#include "support/SpecialFile.hpp"

#include <sys/stat.h>

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
