#pragma once
// Add Music Directory's work: the walk of a music folder, two levels deep, into
// albums of the table, with the track numbers read from the song files.

#include <string>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"
#include "album/TrackReader.hpp"

struct ScanSettings {
    std::string albumPrefix;       // goes before every new album's name
    bool readTrackNumbers = false;  // tracks from the files, else in listing order
    int readThreads = 0;           // threads reading tracks: 0 sized from the machine, 1 none besides the caller
    // How the reader threads judge the disk (list folders ahead once it is seen to be slow, or from the start).
    ParallelTrackReader::Disk disk = ParallelTrackReader::Disk::Measured;
};

// Scans the folder `path` names as the folder picker gives it (the folder, a
// separator and one more character), adding its albums to the table. Messages
// come in the order the scan meets their files.
void ScanMusicDirectory(AlbumTable& table, const std::string& path, const ScanSettings& settings,
                        MessageSink& messages);
