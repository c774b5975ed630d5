#pragma once
// How a folder scan adds its albums: the name prefix, whether the track numbers
// come from the song files and how many threads list and read them.

#include <string>

// How the scan's threads judge the disk: Measured, the pool grows once listings
// or reads are seen waiting on it; AssumeSlow, from the start, as on a disk
// known to be slow.
enum class ScanDisk { Measured, AssumeSlow };

struct ScanSettings {
    std::string albumPrefix;       // goes before every new album's name
    bool readTrackNumbers = false;  // tracks from the files, else in listing order
    int readThreads = 0;           // threads listing and reading: 0 sized from the machine, 1 none besides the caller
    ScanDisk disk = ScanDisk::Measured;
};
