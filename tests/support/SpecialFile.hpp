#pragma once
// Files that are no regular file, where the system has them.

#include <string>

// Makes a FIFO at `path`; false where the system has no FIFOs in its file system (Windows).
bool MakeFifo(const std::string& path);
