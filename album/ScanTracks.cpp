#include "album/ScanTracks.hpp"

#include "album/TrackNumber.hpp"

ScanTracks::ScanTracks(AlbumTable& table, const ScanSettings& settings, MessageSink& messages)
    : m_table(table), m_messages(messages), m_readTracks(settings.readTrackNumbers) {
    if (m_readTracks && settings.readThreads != 1)
        m_reader = std::make_unique<ParallelTrackReader>(settings.readThreads, settings.disk);
}

void ScanTracks::AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack) {
    CAlbum& album = m_table.m_albums[slot];
    if (!m_reader) {
        album.AddSong(name, m_readTracks ? ReadTrackNumber(folder, name, defaultTrack, m_messages) : defaultTrack);
        return;
    }
    album.AddSong(name, defaultTrack);
    m_reader->Request(folder, name);
    m_pending.push_back(PendingSong{slot, album.m_nSongs - 1, defaultTrack});
}

void ScanTracks::ListAhead(const std::string& pattern) {
    if (m_reader) m_reader->ListAhead(pattern);
}

void ScanTracks::SortWhenRead(int slot) { m_sortSlots.push_back(slot); }

void ScanTracks::AlbumLimitReached() {
    if (!m_reader) {
        m_table.ReportAlbumLimit(m_messages);
    } else if (!m_limitAt) {
        m_limitAt = m_pending.size();
    }
}

void ScanTracks::Finish() {
    if (m_reader) {
        const std::vector<TrackTagsRead> results = m_reader->Finish();
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            if (m_limitAt == i) m_table.ReportAlbumLimit(m_messages);
            const PendingSong& song = m_pending[i];
            if (results[i].status != TrackTagsRead::Ok)
                m_messages.Show(*TrackReadMessage(results[i], m_reader->Path(i)));
            m_table.m_albums[song.slot].SetSongTrack(song.song, TrackOrDefault(results[i], song.defaultTrack));
        }
        if (m_limitAt == m_pending.size()) m_table.ReportAlbumLimit(m_messages);
        m_pending.clear();
        m_reader.reset();
    }
    for (int slot : m_sortSlots) SortSongsByTrack(m_table.m_albums[slot]);
    m_sortSlots.clear();
}
