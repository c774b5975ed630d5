/*
 * Maps the outcome of one byte read to a track and, separately, to a message.
 */
#include "album/TrackByte.hpp"

#include "winsys/MessageText.hpp"

int TrackFromByte(const TrackByteResult& result, int defaultTrack) {
    // With a default of 7, byte 12 gives 12, while byte 0 or a failed read gives 7.
    return result.status == TrackByteResult::Ok && result.byte != 0 ? result.byte : defaultTrack;
}

std::optional<std::string> TrackReadMessage(const TrackByteResult& result, const std::string& path) {
    switch (result.status) {
        case TrackByteResult::OpenFailed: return FormatMessageText("Can't open %s", path);
        case TrackByteResult::ReadFailed: return std::string("Can't read 2nd last byte");
        case TrackByteResult::Ok: break;
    }
    return std::nullopt;
}
