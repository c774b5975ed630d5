#include "support/SpecialFile.hpp"

// Windows pipes live outside the file system.
bool MakeFifo(const std::string&) { return false; }
