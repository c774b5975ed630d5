#include "album/ParallelArtistReader.hpp"

#include <algorithm>
#include <chrono>

#include "album/ReaderPool.hpp"
#include "os/Cpus.hpp"
#include "os/ThreadWaits.hpp"

namespace {

// Workers keep this many artists per thread under way or listed ahead of the
// scan: enough that one large artist folder holds none of them up for long and
// that workers seldom wait for the scan to take one (each such wait costs the
// scan's thread a wake-up: with 4, reading off took a third longer), few enough
// that a table filled on the way leaves little work for nothing.
constexpr std::size_t kAheadPerThread = 16;

// The album folders an artist folder is taken to hold when the pool grows for
// a slow disk, before they are listed: a music folder's artists hold some ten.
constexpr std::size_t kAlbumFoldersPerArtist = 10;

}  // namespace

namespace {

// A thread's listings and reads since it last looked at the disk, their time
// and their waits (and nothing of its waits for work in between): judged once
// there are enough of them that a few slow ones (the thread lost its processor
// for a while) do not make a warm cache look like a slow disk, or, where the
// thread's sleeps are counted (they tell a wait on the disk from a lost
// processor), once they have taken this long: on storage that answers each call
// in a millisecond, 24 listings take a worker a good part of the whole scan.
constexpr std::size_t kJudgeAfter = 24;
constexpr std::chrono::milliseconds kJudgeAfterTime{2};

bool TimeToJudge(std::size_t operations, std::chrono::nanoseconds elapsed, long waits) {
    return operations >= kJudgeAfter || (operations > 0 && waits >= 0 && elapsed >= kJudgeAfterTime);
}

struct DiskWork {
    std::size_t operations = 0;
    std::chrono::nanoseconds elapsed{0};
    long waits = 0;  // -1 where the system does not count them
};

// The thread's, for the scan it works for: the threads are kept between scans.
thread_local DiskWork t_diskWork;

void ResetDiskWork() { t_diskWork = DiskWork{}; }

}  // namespace

ParallelArtistReader::ParallelArtistReader(std::string top, std::vector<std::string> artists,
                                           const ScanSettings& settings, int albumsLeft)
    : m_top(std::move(top)),
      m_artists(std::move(artists)),
      m_readTracks(settings.readTrackNumbers),
      m_fixedThreads(std::clamp(settings.readThreads, 0, kMostReaderThreads)),
      m_allowedCpus(m_fixedThreads > 0 ? 0 : AllowedCpus()),
      m_albumsLeft(albumsLeft),
      m_slowDisk(settings.disk == ScanDisk::AssumeSlow),
      m_done(m_artists.size()) {
    std::lock_guard lock(m_mutex);  // a worker that finds the disk slow grows the pool itself
    StartWorkers(WorkersWanted());
}

ParallelArtistReader::~ParallelArtistReader() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_moved.notify_all();
    ScanThreads::Shared().Wait(m_workersGroup);
    // A slow disk grew the pool far beyond the processors: the threads a scan
    // from the cache would not use end.
    if (m_fixedThreads == 0)
        ScanThreads::Shared().KeepAtMost(static_cast<std::size_t>(ReaderPoolLimit(m_allowedCpus, false, true)));
}

int ParallelArtistReader::PoolLimit() const {
    if (m_fixedThreads > 0) return m_fixedThreads;
    return ReaderPoolLimit(m_allowedCpus, m_slowDisk.load(std::memory_order_relaxed), m_readTracks);
}

std::size_t ParallelArtistReader::Ahead() const {
    return kAheadPerThread * static_cast<std::size_t>(std::max(PoolLimit(), 1));
}

void ParallelArtistReader::StartWorkers(std::size_t wanted) {
    while (!m_closed && m_workers < wanted) {
        // Each worker has a descriptor table of its own, so no descriptor it
        // opens leaves it (see ListOne and ListAlbumOf).
        if (!ScanThreads::Shared().Run(&m_workersGroup, [this] { Work(); })) {
            m_noMoreThreads = true;  // the threads there are list what is left
            return;
        }
        ++m_workers;
    }
}

std::size_t ParallelArtistReader::WorkersWanted() const {
    if (m_noMoreThreads) return 0;
    const std::size_t limit = static_cast<std::size_t>(PoolLimit());
    if (m_slowDisk.load(std::memory_order_relaxed)) {
        // The album folders of the artists under way are work for others too, and
        // by the time the disk is judged most artists are under way: workers for
        // as many album folders as the artists not yet taken are likely to hold.
        const std::size_t notTaken = m_artists.size() - std::min(m_taken, m_artists.size());
        return std::max(m_workers, std::min(limit, notTaken * kAlbumFoldersPerArtist));
    }
    const std::size_t notStarted = m_artists.size() - std::min(m_next, m_artists.size());
    return std::min(limit, m_workers + notStarted);
}

ArtistListing ParallelArtistReader::Take(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_taken = index;
    if (m_idle > 0) m_moved.notify_one();  // one more artist may be started
    if (index >= m_next) {
        // Nobody has started it: the scan's thread lists it rather than wait.
        m_next = index + 1;
        ListOne(index, lock);
    }
    // While a worker lists it, the scan's thread lists the next artist nobody
    // has started rather than sleep: waking it for each artist took the workers
    // off their processors, hundreds of switches a scan where the workers and
    // the scan's thread share two processors.
    while (!m_done[index].has_value() && m_next < m_artists.size() && m_next < m_taken + Ahead())
        ListOne(m_next++, lock);
    m_listed.wait(lock, [&] { return m_done[index].has_value(); });
    ArtistListing listing = std::move(*m_done[index]);
    m_done[index].reset();
    return listing;
}

void ParallelArtistReader::Work() {
    ResetDiskWork();
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_closed) return;
        // On a slow disk the album folders of an artist under way come before
        // the next artist, as the scan needs them in order.
        if (HelpWithAnAlbum(lock)) continue;
        if (m_next < m_artists.size() && m_next < m_taken + Ahead()) {
            ListOne(m_next++, lock);
            continue;
        }
        // From the cache nobody helps with album folders: once every artist is started, the worker is done.
        if (m_next >= m_artists.size() && !m_slowDisk.load(std::memory_order_relaxed)) return;
        ++m_idle;
        m_moved.wait(lock);
        --m_idle;
    }
}


ParallelArtistReader::Watch::Watch() : waits(ThreadWaitCount()), start(std::chrono::steady_clock::now()) {}

void ParallelArtistReader::JudgeDisk(std::size_t operations, const Watch& watch) {
    const auto elapsed = std::chrono::steady_clock::now() - watch.start;
    const long waitsNow = watch.waits < 0 ? -1 : ThreadWaitCount();
    DiskWork& done = t_diskWork;
    done.operations += operations;
    done.elapsed += elapsed;
    done.waits = done.waits < 0 || waitsNow < 0 ? -1 : done.waits + (waitsNow - watch.waits);
    if (!TimeToJudge(done.operations, done.elapsed, done.waits)) return;
    const bool waited = ReadsWaitedOnDisk(done.elapsed, done.operations, done.waits);
    done = DiskWork{};
    if (!waited || m_slowDisk.load(std::memory_order_relaxed)) return;
    m_slowDisk.store(true, std::memory_order_relaxed);
    // The pool grows now, from this thread: the scan's thread may be listing an
    // artist folder of its own for a long while.
    std::lock_guard grow(m_mutex);
    StartWorkers(WorkersWanted());
}

void ParallelArtistReader::ListOne(std::size_t index, std::unique_lock<std::mutex>& lock) {
    const int albumsLeft = m_albumsLeft.load(std::memory_order_relaxed);
    lock.unlock();
    auto artist = std::make_shared<SharedArtist>();
    const Watch planning;
    artist->plan = PlanArtist(m_top, m_artists[index], m_readTracks, albumsLeft);
    JudgeDisk(artist->plan.listing.operations, planning);
    const std::size_t albums = artist->plan.albumFolders.size();
    if (albums > 1 && m_slowDisk.load(std::memory_order_relaxed)) {
        // Where every listing and read waits on the disk, others help with this one.
        lock.lock();
        m_shared.push_back(artist);
        if (m_idle > 0) m_moved.notify_all();
        while (artist->nextAlbum < albums) ListAlbumOf(*artist, lock);
        lock.unlock();
    } else {
        // From the cache, the scan's thread is the slower: album folders need no sharing.
        Watch listing;
        std::size_t operations = 0;
        for (; artist->nextAlbum < albums; ++artist->nextAlbum) {
            operations += ListPlannedAlbum(artist->plan, artist->nextAlbum, m_readTracks);
            // A slow disk is seen before the artist folder is done.
            if (TimeToJudge(operations, std::chrono::steady_clock::now() - listing.start, listing.waits)) {
                JudgeDisk(operations, listing);
                artist->plan.listing.operations += operations;
                operations = 0;
                listing = Watch();
            }
        }
        JudgeDisk(operations, listing);
        artist->plan.listing.operations += operations;
    }
    const Watch reading;
    const std::size_t reads = ReadOwnSongs(artist->plan);
    JudgeDisk(reads, reading);
    lock.lock();
    artist->plan.listing.operations += reads;
    m_albumDone.wait(lock, [&] { return artist->listing == 0; });
    // Closed by the thread that opened it, in whose descriptor table it is.
    artist->plan.folder.reset();
    m_done[index] = std::move(artist->plan.listing);
    // Only the scan waits for a listing, and only for the one it takes: woken for
    // every artist done, the scan's thread spent a quarter of its time waking.
    if (index == m_taken) m_listed.notify_one();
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
    const Watch listing;
    // By its path: the artist folder is open in the descriptor table of the
    // thread that listed it, which may be another's.
    const std::size_t operations = ListPlannedAlbumByPath(artist.plan, album, m_readTracks);
    JudgeDisk(operations, listing);
    lock.lock();
    artist.plan.listing.operations += operations;
    if (--artist.listing == 0) m_albumDone.notify_all();
}
