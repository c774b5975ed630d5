#include "winsys/FontConfigStart.hpp"

#include <fontconfig/fontconfig.h>

std::jthread StartReadingFontConfig() {
    // FcInit is safe to call from any thread: the first configuration fully loaded is
    // made the current one, and a later call returns at once.
    return std::jthread([] { FcInit(); });
}
