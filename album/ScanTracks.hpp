#pragma once
// The songs one folder scan adds, with their track numbers: read already (by
// whoever listed the folder, see album/ArtistReader.hpp) or read here, on the
// scan's thread. Every message shows as the song is added, so the messages come
// in the order the scan meets their files. Only the calling thread touches the
// album table.

#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "album/MessageSink.hpp"
#include "album/TrackNumber.hpp"

class ScanTracks {
public:
    ScanTracks(AlbumTable& table, bool readTracks, MessageSink& messages);

    // Adds the song `name` of folder `folder` to the album in `slot`, with the
    // track `read` gives (reading on; read from the file now when `read` is
    // null), or `defaultTrack`.
    void AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack,
                 const TrackTagsRead* read = nullptr);
    // Orders the album in `slot` by track once the scan is done (in Finish).
    void SortWhenRead(int slot);
    // The table refused an album: the message, in its place among the others.
    void AlbumLimitReached();
    // Orders the albums asked for.
    void Finish();

private:
    AlbumTable& m_table;
    MessageSink& m_messages;
    const bool m_readTracks;
    std::vector<int> m_sortSlots;
};
