#pragma once
// The track reader's file access: the last-but-one byte of a song file, where
// an ID3v1.1 tag keeps the track number. No tag check is made. Safe to call from
// several threads at once.

#include <string>

struct TrackByteResult {
    // OpenFailed: the file cannot be opened for reading, or is a folder.
    // ReadFailed: it opened, but no byte stands at size - 2 (shorter than two
    // bytes, or no regular file: a pipe or a device is never waited on).
    enum Status { Ok, OpenFailed, ReadFailed } status = OpenFailed;
    unsigned char byte = 0;
};

TrackByteResult ReadSecondLastByte(const std::string& path);
