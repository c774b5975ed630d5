#pragma once
// The songs one folder scan adds, with their track numbers: the top folder's
// read here, on the scan's thread, and every other album's as whoever listed
// its folder read and ordered them (see album/ArtistListing.hpp). The scan
// shows every message where it adds the song, so the messages come in the
// order the scan meets their files. Only the calling thread touches the album
// table.

#include <string>

#include "album/AlbumTable.hpp"
#include "album/ArtistListing.hpp"
#include "album/MessageSink.hpp"

class ScanTracks {
public:
    ScanTracks(AlbumTable& table, bool readTracks, MessageSink& messages);

    bool ReadTracks() const { return m_readTracks; }
    // Adds the song `name` of folder `folder` to the album in `slot`, with the
    // track read from the file now (reading on) or `defaultTrack`.
    void AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack);
    // Gives the album in `slot` the songs, which it takes over; their messages
    // are the caller's to show.
    void TakeSongs(int slot, ScannedSongs& songs);
    void Show(const std::string& message) { m_messages.Show(message); }
    // The table refused an album: the message, in its place among the others.
    void AlbumLimitReached();

private:
    AlbumTable& m_table;
    MessageSink& m_messages;
    const bool m_readTracks;
};
