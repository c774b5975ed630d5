#include "album/ScanTracks.hpp"

#include "album/TrackByte.hpp"
#include "app/TrackloomView.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/Separator.hpp"

ScanTracks::ScanTracks(CTrackloomView& view) : m_view(view) {
    if (view.m_bReadTrackNumbers && view.m_nReadThreads != 1)
        m_reader = std::make_unique<ParallelTrackReader>(view.m_nReadThreads);
}

void ScanTracks::AddSong(int slot, const std::string& folder, const std::string& name, int defaultTrack) {
    CAlbum& album = m_view.m_albums[slot];
    if (!m_reader) {
        album.AddSong(name, m_view.ReadTrackNumber(folder, name, defaultTrack));
        return;
    }
    album.AddSong(name, defaultTrack);
    m_reader->Request(folder, name);  // joined with the separator as ReadTrackNumber joins them
    m_pending.push_back(PendingSong{slot, album.m_nSongs - 1, defaultTrack});
}

void ScanTracks::ListAhead(const std::string& pattern) {
    if (m_reader) m_reader->ListAhead(pattern);
}

void ScanTracks::SortWhenRead(int slot) { m_sortSlots.push_back(slot); }

void ScanTracks::AlbumLimitReached() {
    if (!m_reader) {
        m_view.ReportAlbumLimit();
    } else if (!m_limitAt) {
        m_limitAt = m_pending.size();
    }
}

void ScanTracks::Finish() {
    if (m_reader) {
        const std::vector<TrackByteResult> results = m_reader->Finish();
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            if (m_limitAt == i) m_view.ReportAlbumLimit();
            const PendingSong& song = m_pending[i];
            if (results[i].status != TrackByteResult::Ok)
                AfxMessageBox(*TrackReadMessage(results[i], m_reader->Path(i)));
            m_view.m_albums[song.slot].SetSongTrack(song.song, TrackFromByte(results[i], song.defaultTrack));
        }
        if (m_limitAt == m_pending.size()) m_view.ReportAlbumLimit();
        m_pending.clear();
        m_reader.reset();
    }
    for (int slot : m_sortSlots) m_view.SortSongsByTrack(slot);
    m_sortSlots.clear();
}
