#pragma once
// Reading a song file's track byte: the last-but-one byte, where an ID3v1.1 tag
// keeps the track number. No tag check is made.

#include <string>

struct TrackByteResult {
    enum Status { Ok, OpenFailed, ReadFailed } status = OpenFailed;
    unsigned char byte = 0;
};

TrackByteResult ReadSecondLastByte(const std::string& path);
