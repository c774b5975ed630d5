/*
 * Builds the full usage text: a fixed part that describes the arguments, followed by the notes of
 * the platform. A new string is made on each call. The wording is separate from the parsing in
 * ReadCommandRequest, so a change to a mode or order word has to be made in both.
 */
#include "app/UsageText.hpp"

std::string UsageText() {
    // The std::string makes + join text even if the notes are a plain character pointer. The
    // closing "\n" leaves a blank line before them.
    return std::string("Usage: trackloom [FILE]\n"
                       "       trackloom --open [SELECTION.cfg]\n"
                       "       trackloom --play | --print [SELECTION.cfg] [--shuffle | --shuffle-albums]\n"
                       "Builds playlists from your MP3 albums and starts your music player on them.\n"
                       "\n"
                       "  FILE       a text file whose first line names a music folder to scan at start-up;\n"
                       "             without it, the selection file used last is loaded again\n"
                       "  --open SELECTION.cfg\n"
                       "             start with that selection file loaded, as Load Selections loads it\n"
                       "  --play     write MyList.m3u of the file's selected albums (default: the selection\n"
                       "             file used last) and start the player, without a window\n"
                       "  --print    write the same songs to standard output, one path a line\n"
                       "  --shuffle  shuffle the songs; --shuffle-albums: the albums, each kept whole\n"
                       "  --help     show this help and exit\n"
                       "  --version  show the version and exit\n"
                       "\n") +
           PlatformUsageNotes();
}
