#include "album/ParallelArtistReader.hpp"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "album/ReaderPool.hpp"
#include "os/Cpus.hpp"
#include "os/Separator.hpp"
#include "os/ThreadWaits.hpp"

namespace {

// Workers keep this many artists per thread under way or listed ahead of the
// scan: enough that one large artist folder holds none of them up for long,
// few enough that a table filled on the way leaves little work for nothing.
constexpr std::size_t kAheadPerThread = 4;

}  // namespace

ParallelArtistReader::ParallelArtistReader(std::string top, std::vector<std::string> artists,
                                           const ScanSettings& settings, int albumsLeft)
    : m_top(std::move(top)),
      m_artists(std::move(artists)),
      m_readTracks(settings.readTrackNumbers),
      m_fixedThreads(std::clamp(settings.readThreads, 0, kMostReaderThreads)),
      m_allowedCpus(m_fixedThreads > 0 ? 0 : AllowedCpus()),
      m_albumsLeft(albumsLeft),
      m_slowDisk(settings.disk == ParallelTrackReader::Disk::AssumeSlow),
      m_done(m_artists.size()) {
    StartWorkers(WorkersWanted());
}

ParallelArtistReader::~ParallelArtistReader() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_moved.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

int ParallelArtistReader::PoolLimit() const {
    if (m_fixedThreads > 0) return m_fixedThreads;
    return ReaderPoolLimit(m_allowedCpus, m_slowDisk.load(std::memory_order_relaxed));
}

std::size_t ParallelArtistReader::Ahead() const {
    return kAheadPerThread * static_cast<std::size_t>(std::max(PoolLimit(), 1));
}

void ParallelArtistReader::StartWorkers(std::size_t wanted) {
    while (m_workers.size() < wanted) {
        try {
            m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            m_noMoreThreads = true;  // the threads there are list what is left
            return;
        }
    }
}

std::size_t ParallelArtistReader::WorkersWanted() const {
    if (m_noMoreThreads) return 0;
    const std::size_t notStarted = m_artists.size() - std::min(m_next, m_artists.size());
    return std::min(static_cast<std::size_t>(PoolLimit()), m_workers.size() + notStarted);
}

ArtistListing ParallelArtistReader::Take(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_taken = index;
    m_moved.notify_one();  // one more artist may be started
    if (index >= m_next) {
        // Nobody has started it: the scan's thread lists it rather than wait.
        m_next = index + 1;
        ListOne(index, lock);
    }
    // Listings or reads seen waiting on the disk: the pool grows meanwhile.
    for (;;) {
        m_listed.wait(lock, [&] { return m_done[index].has_value() || WorkersWanted() > m_workers.size(); });
        if (WorkersWanted() > m_workers.size()) StartWorkers(WorkersWanted());
        if (m_done[index]) break;
    }
    ArtistListing listing = std::move(*m_done[index]);
    m_done[index].reset();
    return listing;
}

void ParallelArtistReader::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_closed || m_next >= m_artists.size()) return;
        if (m_next >= m_taken + Ahead()) {
            m_moved.wait(lock);
            continue;
        }
        ListOne(m_next++, lock);
    }
}

void ParallelArtistReader::ListOne(std::size_t index, std::unique_lock<std::mutex>& lock) {
    const int albumsLeft = m_albumsLeft.load(std::memory_order_relaxed);
    lock.unlock();
    // Each album folder is judged on its own: a slow disk shows after a dozen reads.
    std::size_t operationsBefore = 0;
    long waitsBefore = ThreadWaitCount();
    auto start = std::chrono::steady_clock::now();
    auto judge = [&](std::size_t operations) {
        if (m_slowDisk.load(std::memory_order_relaxed)) return;
        const long waitsAfter = waitsBefore < 0 ? -1 : ThreadWaitCount();
        if (ReadsWaitedOnDisk(std::chrono::steady_clock::now() - start, operations - operationsBefore,
                              waitsAfter < 0 ? -1 : waitsAfter - waitsBefore)) {
            m_slowDisk.store(true, std::memory_order_relaxed);
            std::lock_guard wake(m_mutex);
            m_listed.notify_one();  // the scan's thread grows the pool
            return;
        }
        operationsBefore = operations;
        waitsBefore = waitsAfter;
        start = std::chrono::steady_clock::now();
    };
    ArtistListing listing = ListArtist(m_top + m_artists[index] + kSeparator, m_readTracks, albumsLeft, judge);
    judge(listing.operations);
    lock.lock();
    m_done[index] = std::move(listing);
    m_listed.notify_one();  // only the scan waits for a listing
}
