#pragma once
// The songs one folder scan adds, with their track numbers. With reading on and
// more than one reader thread, the track bytes are read in the background while
// the scan goes on listing; Finish then sets the tracks and shows every message,
// those of the album limit included, in the order the scan met them, exactly as
// reading one file after another shows them. Only the calling thread touches
// the album table.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"
#include "album/ScanSettings.hpp"
#include "album/TrackReader.hpp"

class ScanTracks {
public:
    ScanTracks(AlbumTable& table, const ScanSettings& settings, MessageSink& messages);

    // Adds the song `name` of folder `folder` to the album in `slot`, with the
    // track read from the file (reading on) or `defaultTrack`.
    void AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack);
    // The scan is about to list the folder of `pattern`: on a slow disk a reader
    // thread lists it first, so the scan's own listing need not wait.
    void ListAhead(const std::string& pattern);
    // Orders the album in `slot` by track once its tracks are known (in Finish).
    void SortWhenRead(int slot);
    // The table refused an album: the message, in its place among the others.
    void AlbumLimitReached();
    // Sets the tracks read, shows the messages in scan order and orders the albums.
    void Finish();

private:
    struct PendingSong {
        int slot;
        int song;
        int defaultTrack;
    };

    AlbumTable& m_table;
    MessageSink& m_messages;
    const bool m_readTracks;
    std::unique_ptr<ParallelTrackReader> m_reader;  // only while reading in parallel
    std::vector<PendingSong> m_pending;
    std::optional<std::size_t> m_limitAt;  // the number of songs before the limit's message
    std::vector<int> m_sortSlots;
};
