#pragma once
// Where a scan gets its artist folders from, listed and read (see
// album/ArtistListing.hpp): one after another on the scan's own thread, or from
// a pool of threads that works ahead of it. The scan takes them in its own
// order, and either way gets the same.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "album/ArtistListing.hpp"
#include "album/ScanSettings.hpp"

class ArtistReader {
public:
    virtual ~ArtistReader() = default;
    // The artist folder `index` of those given, listed; taken in order, each at most once.
    virtual ArtistListing Take(std::size_t index) = 0;
    // The table takes `albums` more from here on: artists not yet listed need no more.
    virtual void AlbumsLeft(int albums) = 0;
};

// Lists and reads each artist folder as the scan takes it, on the scan's thread.
class SerialArtistReader final : public ArtistReader {
public:
    SerialArtistReader(std::string top, std::vector<std::string> artists, bool readTracks, int albumsLeft);
    ArtistListing Take(std::size_t index) override;
    void AlbumsLeft(int albums) override { m_albumsLeft = albums; }

private:
    const std::string m_top;
    const std::vector<std::string> m_artists;
    const bool m_readTracks;
    int m_albumsLeft;
};

// The reader the settings ask for, for the artist folders `artists` of the
// folder `top` (which ends in a separator): serial with one read thread, else a pool.
std::unique_ptr<ArtistReader> MakeArtistReader(const std::string& top, std::vector<std::string> artists,
                                               const ScanSettings& settings, int albumsLeft);
