#pragma once
// How a folder scan adds its albums: the name prefix, whether the track numbers
// come from the song files and how many threads read them.

#include <string>

#include "album/TrackReader.hpp"

struct ScanSettings {
    std::string albumPrefix;       // goes before every new album's name
    bool readTrackNumbers = false;  // tracks from the files, else in listing order
    int readThreads = 0;           // threads reading tracks: 0 sized from the machine, 1 none besides the caller
    // How the reader threads judge the disk (list folders ahead once it is seen to be slow, or from the start).
    ParallelTrackReader::Disk disk = ParallelTrackReader::Disk::Measured;
};
