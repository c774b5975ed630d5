#pragma once
// The artist folders of a scan listed and read by a pool of threads, a little
// ahead of the scan, which takes them in its own order (and, while the one it
// takes is under way, lists the next nobody has started). A worker takes the next
// artist folder, lists it and then its album folders one after another, while
// workers with no artist to start take its album folders that are left (so a
// few large artist folders, or a slow disk, keep every worker busy). The pool is sized by album/ReaderPool.hpp:
// one thread per allowed processor, none on one processor (the scan's own
// thread does the work there), up to the most once listings or reads are seen
// waiting on the disk. Workers start no artist far ahead of the scan, so work
// past a full table is not started; they touch nothing but the files. The
// workers are threads kept between scans (album/ScanThreads.hpp).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "album/ArtistReader.hpp"
#include "album/ScanThreads.hpp"

class ParallelArtistReader final : public ArtistReader {
public:
    ParallelArtistReader(std::string top, std::vector<std::string> artists, const ScanSettings& settings,
                         int albumsLeft);
    ~ParallelArtistReader() override;  // abandons artists not yet started and waits for its workers to be done
    ParallelArtistReader(const ParallelArtistReader&) = delete;
    ParallelArtistReader& operator=(const ParallelArtistReader&) = delete;

    ArtistListing Take(std::size_t index) override;
    void AlbumsLeft(int albums) override { m_albumsLeft.store(albums, std::memory_order_relaxed); }

    // How many threads work for the scan besides its own, so far.
    std::size_t Workers() const {
        std::lock_guard lock(m_mutex);
        return m_workers;
    }

private:
    int PoolLimit() const;
    std::size_t Ahead() const;  // how far past the artist the scan waits for a worker may start one
    // How many workers the pool should have: up to its limit, no more than there are artists to start.
    std::size_t WorkersWanted() const;
    void StartWorkers(std::size_t wanted);  // with m_mutex held
    // An artist folder whose album folders are being listed, by whoever comes.
    struct SharedArtist {
        ArtistPlan plan;
        std::size_t nextAlbum = 0;  // the first album folder nobody has taken
        std::size_t listing = 0;    // album folders taken, not yet done
    };

    void Work();
    // Lists artist `index`, with the lock released meanwhile, and keeps it for Take.
    void ListOne(std::size_t index, std::unique_lock<std::mutex>& lock);
    // Takes the next album folder of an artist that has some left and lists it;
    // false when none is left.
    bool HelpWithAnAlbum(std::unique_lock<std::mutex>& lock);
    void ListAlbumOf(SharedArtist& artist, std::unique_lock<std::mutex>& lock);  // the lock held on return
    // The thread's waits and the time when some listings and reads begin.
    struct Watch {
        Watch();
        long waits;
        std::chrono::steady_clock::time_point start;
    };
    // Counts `operations` listings and reads done on this thread since `watch`;
    // once those since its last look at the disk are seen waiting on it, the pool grows.
    void JudgeDisk(std::size_t operations, const Watch& watch);

    const std::string m_top;
    const std::vector<std::string> m_artists;
    const bool m_readTracks;
    const int m_fixedThreads;  // 0: the pool follows the allowed processors and the disk
    const int m_allowedCpus;
    std::atomic<int> m_albumsLeft;
    std::atomic<bool> m_slowDisk;

    mutable std::mutex m_mutex;  // guards what follows
    std::condition_variable m_listed;  // an artist is listed
    std::condition_variable m_moved;   // the scan took one, or the reader closes
    std::condition_variable m_albumDone;  // an album folder of a shared artist is listed
    std::vector<std::optional<ArtistListing>> m_done;
    std::deque<std::shared_ptr<SharedArtist>> m_shared;  // artists with album folders nobody has taken
    std::size_t m_next = 0;   // the first artist nobody has started
    std::size_t m_taken = 0;  // the artist the scan takes or waits for
    int m_idle = 0;  // workers waiting for work
    bool m_closed = false;
    bool m_noMoreThreads = false;  // a thread could not be had: the pool stays as it is

    std::size_t m_workers = 0;  // workers started; none added once closed
    ScanThreads::Group m_workersGroup;  // waited for as the reader closes
};
