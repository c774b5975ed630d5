#include "album/TrackReader.hpp"

#include <algorithm>
#include <system_error>

#include "album/ReaderPool.hpp"
#include "os/Cpus.hpp"
#include "os/FolderSearch.hpp"
#include "os/ThreadWaits.hpp"

namespace {

// Waking a worker for every song would cost the listing thread more than the
// read saves: requests are handed over in batches, when a batch is full or, on
// a slow listing (a cold disk), when it has waited a little.
constexpr std::size_t kBatch = 128;
constexpr std::size_t kCheckClockEvery = 8;
constexpr auto kMostWait = std::chrono::milliseconds(2);
// Workers take a few jobs at a time, so they meet seldom at the lock.
constexpr std::size_t kTaken = 8;

}  // namespace

int ParallelTrackReader::DefaultThreads() { return ReaderPoolLimit(AllowedCpus(), false); }

ParallelTrackReader::ParallelTrackReader(int threads, Disk disk)
    : m_fixedThreads(std::clamp(threads, 0, kMostReaderThreads)),
      m_allowedCpus(threads > 0 ? 0 : AllowedCpus()),
      m_slowDisk(disk == Disk::AssumeSlow) {}

int ParallelTrackReader::PoolLimit() const {
    if (m_fixedThreads > 0) return m_fixedThreads;
    return ReaderPoolLimit(m_allowedCpus, m_slowDisk.load(std::memory_order_relaxed));
}

ParallelTrackReader::~ParallelTrackReader() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_nextBatch = m_batches.size();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

std::size_t ParallelTrackReader::Request(std::string_view folder, std::string_view name) {
    const std::size_t index = m_requested++;
    Batch& batch = m_gathering;
    batch.starts.push_back(static_cast<std::uint32_t>(batch.paths.size()));
    AppendTrackFilePath(batch.paths, folder, name);
    batch.paths.push_back('\0');
    const std::size_t size = batch.Size();
    if (size >= kBatch ||
        (size % kCheckClockEvery == 0 && std::chrono::steady_clock::now() - m_lastHandOver >= kMostWait))
        HandOver();
    return index;
}

void ParallelTrackReader::HandOver() {
    m_lastHandOver = std::chrono::steady_clock::now();
    if (m_gathering.Size() == 0) return;
    m_gathering.results.resize(m_gathering.Size());
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_batches.push_back(std::move(m_gathering));
        wake = m_idle > 0;
    }
    m_gathering = Batch{};
    m_gathering.first = m_requested;
    // A worker is added only when every one is busy: a warm cache needs few of
    // them, while reads that wait on a disk bring the pool up to its limit.
    // Where no worker may run (one processor, reads from the cache), this
    // thread reads the batch itself, and so learns whether the disk is slow.
    if (wake)
        m_wake.notify_one();
    else if (!StartWorker() && m_workers.empty())
        ReadHandedOver();
}

void ParallelTrackReader::ListAhead(std::string pattern) {
    if (!m_slowDisk.load(std::memory_order_relaxed)) return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_listings.push_back(std::move(pattern));
        wake = m_idle > 0;
    }
    if (wake)
        m_wake.notify_one();
    else
        StartWorker();
}

bool ParallelTrackReader::StartWorker() {
    if (static_cast<int>(m_workers.size()) >= PoolLimit()) return false;
    try {
        m_workers.emplace_back([this] { Work(); });
        return true;
    } catch (const std::system_error&) {
        // No thread to be had: the reads still happen, on this thread.
        return false;
    }
}

std::vector<TrackTagsRead> ParallelTrackReader::Finish() {
    HandOver();
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
    Work();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();

    std::vector<TrackTagsRead> results;
    results.reserve(m_requested);
    for (const Batch& batch : m_batches) results.insert(results.end(), batch.results.begin(), batch.results.end());
    return results;
}

std::string ParallelTrackReader::Path(std::size_t index) const {
    if (index >= m_requested) return {};
    if (index >= m_gathering.first) return m_gathering.PathAt(index - m_gathering.first);
    std::lock_guard lock(m_mutex);
    const auto after = std::upper_bound(m_batches.begin(), m_batches.end(), index,
                                        [](std::size_t i, const Batch& batch) { return i < batch.first; });
    const Batch& batch = *std::prev(after);
    return batch.PathAt(index - batch.first);
}

void ParallelTrackReader::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_listings.empty()) {
            const std::string pattern = std::move(m_listings.front());
            m_listings.pop_front();
            lock.unlock();
            FindFiles(pattern);
            ++m_listedAhead;
            lock.lock();
        } else if (ReadSomeJobs(lock)) {
            continue;
        } else if (m_closed) {
            return;
        } else {
            ++m_idle;
            m_wake.wait(lock);
            --m_idle;
        }
    }
}

void ParallelTrackReader::ReadHandedOver() {
    std::unique_lock lock(m_mutex);
    while (!m_slowDisk.load(std::memory_order_relaxed) && ReadSomeJobs(lock)) {
    }
    lock.unlock();
    // Reads seen waiting on the disk: the rest go to a pool, which may grow now.
    if (m_slowDisk.load(std::memory_order_relaxed)) StartWorker();
}

// Takes the next few jobs and reads them, with the lock released meanwhile;
// false when no job is waiting.
bool ParallelTrackReader::ReadSomeJobs(std::unique_lock<std::mutex>& lock) {
    if (m_nextBatch >= m_batches.size()) return false;
    // Batches stay in place: they are only ever added at the end.
    Batch& batch = m_batches[m_nextBatch];
    const std::size_t first = m_nextJob;
    const std::size_t end = std::min(first + kTaken, batch.Size());
    if (end == batch.Size()) {
        ++m_nextBatch;
        m_nextJob = 0;
    } else {
        m_nextJob = end;
    }
    // A worker that leaves jobs behind wakes the next one for them.
    const bool more = m_nextBatch < m_batches.size() && m_idle > 0;
    lock.unlock();
    if (more) m_wake.notify_one();
    const long waitsBefore = ThreadWaitCount();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = first; i < end; ++i) batch.results[i] = ReadTrackTags(batch.PathAt(i));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long waitsAfter = waitsBefore < 0 ? -1 : ThreadWaitCount();
    if (ReadsWaitedOnDisk(elapsed, end - first, waitsAfter < 0 ? -1 : waitsAfter - waitsBefore))
        m_slowDisk.store(true, std::memory_order_relaxed);
    lock.lock();
    return true;
}
