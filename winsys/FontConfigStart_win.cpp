#include "winsys/FontConfigStart.hpp"

// Windows keeps its fonts in the system: nothing to read beforehand.
std::jthread StartReadingFontConfig() { return {}; }
