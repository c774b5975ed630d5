/*
 * Supplies the closing platform paragraph of the help text as one string literal, so callers have
 * nothing to free.
 */
#include "app/UsageText.hpp"

const char* PlatformUsageNotes() {
    return "Other arguments that begin with \"-\" have no effect; only the first FILE counts.\n"
           "Settings: $XDG_CONFIG_HOME/Wrenfold/Trackloom.conf (usually ~/.config).\n"
           "Without a display the program says so and exits with code 2.\n";
}
