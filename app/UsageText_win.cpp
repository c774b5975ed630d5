#include "app/UsageText.hpp"

// Written to a console, whose lines end in CR LF once the C run time's text mode has
// translated them.
const char* PlatformUsageNotes() {
    return "/? is --help.\n"
           "Other arguments that begin with \"-\" or \"/\" have no effect; only the first FILE counts.\n"
           "Settings: the registry key HKEY_CURRENT_USER\\Software\\Wrenfold\\Trackloom.\n";
}
