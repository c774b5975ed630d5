#pragma once
// What a song's track byte means for its track number, and the message a failed
// read shows. The file access itself is the platform layer's.

#include <optional>
#include <string>

#include "winsys/TrackFile.hpp"

// The byte as a track, 1 to 255; a failed read or a zero byte keeps the default.
int TrackFromByte(const TrackByteResult& result, int defaultTrack);

// The message a failed read of `path` shows; none when the byte was read.
std::optional<std::string> TrackReadMessage(const TrackByteResult& result, const std::string& path);
