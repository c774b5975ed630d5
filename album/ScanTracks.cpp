/*
 * Puts songs into the table's albums, either one at a time with a track chosen here or as lists
 * already read.
 */
#include "album/ScanTracks.hpp"

#include "album/TrackNumber.hpp"

ScanTracks::ScanTracks(AlbumTable& table, bool readTracks, MessageSink& messages)
    : m_table(table), m_messages(messages), m_readTracks(readTracks) {}

void ScanTracks::AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack) {
    CAlbum& album = m_table.m_albums[slot];
    // With reading off the file is never opened, so no read message can arise.
    album.AddSong(name, m_readTracks ? ReadTrackNumber(folder, name, defaultTrack, m_messages) : defaultTrack);
}

void ScanTracks::TakeSongs(int slot, ScannedSongs& songs) {
    m_table.m_albums[slot].TakeSongs(std::move(songs.names), std::move(songs.infos));
}

void ScanTracks::AlbumLimitReached() { m_table.ReportAlbumLimit(m_messages); }
