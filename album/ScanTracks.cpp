#include "album/ScanTracks.hpp"

ScanTracks::ScanTracks(AlbumTable& table, bool readTracks, MessageSink& messages)
    : m_table(table), m_messages(messages), m_readTracks(readTracks) {}

void ScanTracks::AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack,
                         const TrackTagsRead* read) {
    CAlbum& album = m_table.m_albums[slot];
    if (!m_readTracks) {
        album.AddSong(name, defaultTrack);
        return;
    }
    const std::string path = TrackFilePath(folder, name);
    const TrackTagsRead result = read ? *read : ReadTrackTags(path);
    if (const auto message = TrackReadMessage(result, path)) m_messages.Show(*message);
    album.AddSong(name, TrackOrDefault(result, defaultTrack));
}

void ScanTracks::SortWhenRead(int slot) { m_sortSlots.push_back(slot); }

void ScanTracks::AlbumLimitReached() { m_table.ReportAlbumLimit(m_messages); }

void ScanTracks::Finish() {
    for (int slot : m_sortSlots) SortSongsByTrack(m_table.m_albums[slot]);
    m_sortSlots.clear();
}
