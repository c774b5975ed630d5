#include "album/TrackReader.hpp"

#include <algorithm>
#include <system_error>

namespace {

// Requests go to the workers in small batches: waking a worker for every song
// would cost the listing thread more than the read saves.
constexpr std::size_t kBatch = 32;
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
    m_gathered.push_back(std::move(path));
    if (m_gathered.size() >= kBatch) HandOver();
    return m_requested++;
}

void ParallelTrackReader::HandOver() {
    if (m_gathered.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        for (std::string& path : m_gathered) m_jobs.push_back(Job{std::move(path), {}});
        wake = m_idle > 0;
    }
    m_gathered.clear();
    if (wake) m_wake.notify_all();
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

std::vector<TrackByteResult> ParallelTrackReader::Finish() {
    HandOver();
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
    Work();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();

    std::vector<TrackByteResult> results;
    results.reserve(m_jobs.size());
    for (const Job& job : m_jobs) results.push_back(job.result);
    return results;
}

void ParallelTrackReader::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_next < m_jobs.size()) {
            Job& job = m_jobs[m_next++];  // stays in place: jobs are only ever added at the end
            lock.unlock();
            job.result = ReadSecondLastByte(job.path);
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
