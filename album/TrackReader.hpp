#pragma once
// Reads the track numbers of many song files with a small pool of worker threads,
// so that the caller can go on listing folders meanwhile. Results come back in
// the order of the requests, whatever order the reads finish in. One thread
// makes the requests; the workers touch nothing but the files and their results.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "album/TrackNumber.hpp"

class ParallelTrackReader {
public:
    // Measured: folders are listed ahead once reads are seen waiting on the disk;
    // AssumeSlow: from the start, as on a disk known to be slow.
    enum class Disk { Measured, AssumeSlow };

    // `threads` workers at most; 0 sizes the pool from the processors this
    // process may use, growing it only once reads are seen waiting on the disk.
    explicit ParallelTrackReader(int threads = 0, Disk disk = Disk::Measured);
    ~ParallelTrackReader();  // abandons reads not yet started and waits for the rest
    ParallelTrackReader(const ParallelTrackReader&) = delete;
    ParallelTrackReader& operator=(const ParallelTrackReader&) = delete;

    // Queues the read of the file TrackFilePath(folder, name); returns the index of its result.
    std::size_t Request(std::string_view folder, std::string_view name);
    // Waits for every read, helping with them, and returns the results in request
    // order. The reader takes no requests after this.
    std::vector<TrackTagsRead> Finish();
    // Lists the folder of `pattern` (as FindFiles takes it) on a worker and forgets
    // the result, so that the caller's own listing of it, soon after, finds the
    // folder in the cache. Only once reads have been seen waiting on the disk:
    // with a warm cache it would be work for nothing.
    void ListAhead(std::string pattern);
    // How many folders workers have listed ahead so far.
    std::size_t ListedAhead() const { return m_listedAhead.load(); }
    // The path of request `index`, as read.
    std::string Path(std::size_t index) const;

    // The pool size of a reader sized by itself while reads come from the cache:
    // one worker per allowed processor, none on one processor.
    static int DefaultThreads();

private:
    // Requests travel in batches, their paths in one buffer, so that a request
    // costs the requesting thread no allocation of its own.
    struct Batch {
        std::size_t first = 0;               // the index of its first request
        std::string paths;                   // every path followed by a NUL
        std::vector<std::uint32_t> starts;   // where each path begins
        std::vector<TrackTagsRead> results;
        std::size_t Size() const { return starts.size(); }
        std::string PathAt(std::size_t i) const { return std::string(paths.c_str() + starts[i]); }
    };

    void HandOver();  // makes the gathered batch visible to the workers
    int PoolLimit() const;
    bool StartWorker();  // false when the pool is at its limit or no thread can be had
    void Work();
    bool ReadSomeJobs(std::unique_lock<std::mutex>& lock);
    void ReadHandedOver();  // on the requesting thread, where no worker runs

    const int m_fixedThreads;  // 0: the pool follows the allowed processors and the disk
    const int m_allowedCpus;
    Batch m_gathering;  // the requesting thread's own until handed over
    std::size_t m_requested = 0;
    std::chrono::steady_clock::time_point m_lastHandOver = std::chrono::steady_clock::now();

    mutable std::mutex m_mutex;  // guards what follows
    std::condition_variable m_wake;
    std::deque<std::string> m_listings;  // ListAhead's, served before the reads
    std::deque<Batch> m_batches;  // a deque keeps every batch in place while more are added
    std::size_t m_nextBatch = 0;  // the first batch with jobs no worker has taken
    std::size_t m_nextJob = 0;    // the first such job in it
    int m_idle = 0;
    bool m_closed = false;

    std::atomic<bool> m_slowDisk{false};
    std::atomic<std::size_t> m_listedAhead{0};

    std::vector<std::thread> m_workers;
};
