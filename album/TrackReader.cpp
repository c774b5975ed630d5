#include "album/TrackReader.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <system_error>

namespace {

// Requests go to the workers, and workers take them, in small batches: waking a
// worker for every song, or every idle worker for each batch, would cost the
// listing thread more than the reads save.
constexpr std::size_t kBatch = 128;  // requests handed over at once
constexpr std::size_t kTaken = 32;   // jobs a worker takes at once
constexpr int kMostThreads = 16;

}  // namespace

int ParallelTrackReader::DefaultThreads() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 2, kMostThreads);
}

ParallelTrackReader::ParallelTrackReader(int threads)
    : m_maxThreads(threads > 0 ? std::min(threads, kMostThreads) : DefaultThreads()) {}

ParallelTrackReader::~ParallelTrackReader() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_next = m_jobs.size();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

std::size_t ParallelTrackReader::Request(std::string path) {
    m_gathered.push_back(Read{std::move(path), {}});
    if (m_gathered.size() >= kBatch) HandOver();
    return m_requested++;
}

void ParallelTrackReader::HandOver() {
    if (m_gathered.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        std::move(m_gathered.begin(), m_gathered.end(), std::back_inserter(m_jobs));
        wake = m_idle > 0;
    }
    m_gathered.clear();
    if (wake) m_wake.notify_one();
    StartWorkers();
}

void ParallelTrackReader::StartWorkers() {
    // One more worker per hand-over up to the limit, so a scan of few songs starts few threads.
    if (static_cast<int>(m_workers.size()) >= m_maxThreads) return;
    try {
        m_workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: the reads still happen, in Finish on this thread.
    }
}

std::vector<ParallelTrackReader::Read> ParallelTrackReader::Finish() {
    HandOver();
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
    Work();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();

    std::vector<Read> reads(std::make_move_iterator(m_jobs.begin()), std::make_move_iterator(m_jobs.end()));
    m_jobs.clear();
    return reads;
}

void ParallelTrackReader::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_next < m_jobs.size()) {
            // A batch at a time, so the workers meet seldom at the lock; a worker
            // that leaves jobs behind wakes the next one for them.
            const std::size_t count = std::min(m_jobs.size() - m_next, kTaken);
            std::array<Read*, kTaken> taken{};
            for (std::size_t i = 0; i < count; ++i) taken[i] = &m_jobs[m_next++];
            const bool more = m_next < m_jobs.size() && m_idle > 0;
            lock.unlock();
            if (more) m_wake.notify_one();
            // Each stays in place: jobs are only ever added at the end.
            for (std::size_t i = 0; i < count; ++i) taken[i]->result = ReadSecondLastByte(taken[i]->path);
            lock.lock();
        } else if (m_closed) {
            return;
        } else {
            ++m_idle;
            m_wake.wait(lock);
            --m_idle;
        }
    }
}
