/*
 * Returns the usage text as one string literal joined from adjacent pieces, so the pointer stays
 * valid for the whole run and must not be freed. Each piece needs its own \n, since joining adds
 * none.
 */
#include "app/HelpText.hpp"

const char* HelpText() {
    return "Usage: trackloom [FILE]\n"
           "Builds playlists from your MP3 albums and starts your music player on them.\n"
           "\n"
           "  FILE       a text file whose first line names a music folder to scan at start-up;\n"
           "             without it, the selection file used last is loaded again\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Other arguments that begin with \"-\" have no effect; only the first FILE counts.\n"
           "Settings: $XDG_CONFIG_HOME/Wrenfold/Trackloom.conf (usually ~/.config).\n"
           "Without a display the program says so and exits with code 2.\n";
}
