/*
 * Chooses whether a scan's artist folders are listed on the calling thread, one per Take, or by
 * the parallel reader.
 */
#include "album/ArtistReader.hpp"

#include "album/ParallelArtistReader.hpp"
#include "os/Separator.hpp"

SerialArtistReader::SerialArtistReader(std::string top, std::vector<std::string> artists, bool readTracks,
                                       int albumsLeft)
    : m_top(std::move(top)), m_artists(std::move(artists)), m_readTracks(readTracks), m_albumsLeft(albumsLeft) {}

// Nothing is listed ahead, so the latest AlbumsLeft value applies to this folder.
ArtistListing SerialArtistReader::Take(std::size_t index) {
    return ListArtist(m_top, m_artists[index], m_readTracks, m_albumsLeft);
}

std::unique_ptr<ArtistReader> MakeArtistReader(const std::string& top, std::vector<std::string> artists,
                                               const ScanSettings& settings, int albumsLeft) {
    // Only exactly 1 selects the serial reader; any other value, 0 included, goes to the parallel
    // one.
    if (settings.readThreads == 1)
        return std::make_unique<SerialArtistReader>(top, std::move(artists), settings.readTrackNumbers, albumsLeft);
    return std::make_unique<ParallelArtistReader>(top, std::move(artists), settings, albumsLeft);
}
