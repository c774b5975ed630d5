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
        if (m_closed) return;
        // An artist under way comes before the next: the scan needs them in order.
        if (HelpWithAnAlbum(lock)) continue;
        if (m_next < m_artists.size() && m_next < m_taken + Ahead()) {
            ListOne(m_next++, lock);
            continue;
        }
        m_moved.wait(lock);
    }
}

namespace {

// Times the listings and reads of one thread between two looks at the disk.
class DiskWatch {
public:
    DiskWatch() { Restart(); }
    void Restart() {
        m_waits = ThreadWaitCount();
        m_start = std::chrono::steady_clock::now();
    }
    std::chrono::nanoseconds Elapsed() const { return std::chrono::steady_clock::now() - m_start; }
    long Waits() const {
        const long now = m_waits < 0 ? -1 : ThreadWaitCount();
        return now < 0 ? -1 : now - m_waits;
    }

private:
    long m_waits = 0;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace

void ParallelArtistReader::JudgeDisk(std::size_t operations, std::chrono::nanoseconds elapsed, long waits) {
    if (m_slowDisk.load(std::memory_order_relaxed) || !ReadsWaitedOnDisk(elapsed, operations, waits)) return;
    m_slowDisk.store(true, std::memory_order_relaxed);
    std::lock_guard wake(m_mutex);
    m_listed.notify_one();  // the scan's thread grows the pool
}

void ParallelArtistReader::ListOne(std::size_t index, std::unique_lock<std::mutex>& lock) {
    const int albumsLeft = m_albumsLeft.load(std::memory_order_relaxed);
    lock.unlock();
    DiskWatch watch;
    auto artist = std::make_shared<SharedArtist>();
    artist->plan = PlanArtist(m_top + m_artists[index] + kSeparator, m_readTracks, albumsLeft);
    JudgeDisk(artist->plan.listing.operations, watch.Elapsed(), watch.Waits());
    lock.lock();
    const std::size_t albums = artist->plan.albumFolders.size();
    if (albums > 1) {
        m_shared.push_back(artist);
        m_moved.notify_all();  // idle workers may help with its album folders
    }
    while (artist->nextAlbum < albums) ListAlbumOf(*artist, lock);
    lock.unlock();
    watch.Restart();
    const std::size_t reads = ReadOwnSongs(artist->plan);
    JudgeDisk(reads, watch.Elapsed(), watch.Waits());
    lock.lock();
    artist->plan.listing.operations += reads;
    m_albumDone.wait(lock, [&] { return artist->listing == 0; });
    m_done[index] = std::move(artist->plan.listing);
    m_listed.notify_one();  // only the scan waits for a listing
}

bool ParallelArtistReader::HelpWithAnAlbum(std::unique_lock<std::mutex>& lock) {
    if (m_shared.empty()) return false;
    const std::shared_ptr<SharedArtist> artist = m_shared.front();  // kept alive while its album is listed
    ListAlbumOf(*artist, lock);
    return true;
}

void ParallelArtistReader::ListAlbumOf(SharedArtist& artist, std::unique_lock<std::mutex>& lock) {
    const std::size_t album = artist.nextAlbum++;
    if (artist.nextAlbum == artist.plan.albumFolders.size() && !m_shared.empty() && m_shared.front().get() == &artist)
        m_shared.pop_front();
    else if (artist.nextAlbum == artist.plan.albumFolders.size())
        std::erase_if(m_shared, [&](const std::shared_ptr<SharedArtist>& a) { return a.get() == &artist; });
    ++artist.listing;
    lock.unlock();
    DiskWatch watch;
    const std::size_t operations = ListPlannedAlbum(artist.plan, album, m_readTracks);
    JudgeDisk(operations, watch.Elapsed(), watch.Waits());
    lock.lock();
    artist.plan.listing.operations += operations;
    if (--artist.listing == 0) m_albumDone.notify_all();
}
