#include "app/HelpText.hpp"

// Written to a console, whose lines end in CR LF once the C run time's text mode has
// translated them.
const char* HelpText() {
    return "Usage: trackloom [FILE]\n"
           "Builds playlists from your MP3 albums and starts your music player on them.\n"
           "\n"
           "  FILE       a text file whose first line names a music folder to scan at start-up;\n"
           "             without it, the selection file used last is loaded again\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Other arguments that begin with \"-\" or \"/\" have no effect; only the first FILE counts.\n"
           "Settings: the registry key HKEY_CURRENT_USER\\Software\\Wrenfold\\Trackloom.\n";
}
