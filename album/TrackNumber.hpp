#pragma once
// A song file's track number as its tags give it (see album/TrackTag.hpp), what
// that means for the track a song gets, and the message a failed read shows.

#include <optional>
#include <string>
#include <string_view>

#include "album/MessageSink.hpp"

class ListedFolder;

struct TrackTagsRead {
    // OpenFailed: the file cannot be opened for reading, or is a folder.
    // ReadFailed: it opened, but no byte stands at size - 2 (shorter than two
    // bytes, or no regular file: a pipe or a device is never waited on).
    enum Status { Ok, OpenFailed, ReadFailed } status = OpenFailed;
    unsigned char track = 0;  // the track the tags give, 1 to 255; 0 for none
};

// The path of song `name` in `folder` as the track reader joins them: with "/"
// on every system (a folder normally ends in a separator already).
std::string TrackFilePath(std::string_view folder, std::string_view name);
// The same path appended to `out`, for readers that gather many paths in one buffer.
void AppendTrackFilePath(std::string& out, std::string_view folder, std::string_view name);

// Opens the file once and reads its track from its tags. Safe to call from
// several threads at once.
TrackTagsRead ReadTrackTags(const std::string& path);
// The same for the song `name` of an open folder, its path TrackFilePath(folder.Path(), name);
// `listedAsFile` where the folder's listing showed it a regular file (FindEntry::isFile).
TrackTagsRead ReadTrackTags(const ListedFolder& folder, const std::string& name, bool listedAsFile);

// The track as a song's number, 1 to 255; a failed read or no track keeps the default.
int TrackOrDefault(const TrackTagsRead& result, int defaultTrack);

// The message a failed read of `path` shows; none when the file was read.
std::optional<std::string> TrackReadMessage(const TrackTagsRead& result, const std::string& path);

// The track of the song `fileName` in `folder`, read from the file; `defaultTrack`
// when the file holds none or can't be read (and then the message says why).
int ReadTrackNumber(const std::string& folder, const std::string& fileName, int defaultTrack,
                    MessageSink& messages);
