#pragma once
// The window-system platforms the toolkit can load.

#include "os/Display.hpp"

// The keys of the platform plugins the toolkit finds, in lower case, read from the
// plugins' metadata without loading them. Callable before the application object exists.
PlatformNames ToolkitPlatforms();
