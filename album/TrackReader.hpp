#pragma once
// Reads the track bytes of many song files with a small pool of worker threads,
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

#include "winsys/TrackFile.hpp"

class ParallelTrackReader {
public:
    // `threads` workers at most; 0 sizes the pool from the hardware.
    explicit ParallelTrackReader(int threads = 0);
    ~ParallelTrackReader();  // abandons reads not yet started and waits for the rest
    ParallelTrackReader(const ParallelTrackReader&) = delete;
    ParallelTrackReader& operator=(const ParallelTrackReader&) = delete;

    // Queues the read of the file folder + separator + name; returns the index of its result.
    std::size_t Request(std::string_view folder, std::string_view name);
    // Waits for every read, helping with them, and returns the results in request
    // order. The reader takes no requests after this.
    std::vector<TrackByteResult> Finish();
    // Lists the folder of `pattern` (as FindFiles takes it) on a worker and forgets
    // the result, so that the caller's own listing of it, soon after, finds the
    // folder in the cache. Only once reads have been seen waiting on the disk:
    // with a warm cache it would be work for nothing.
    void ListAhead(std::string pattern);
    // The path of request `index`, as read.
    std::string Path(std::size_t index) const;

    // The pool size from the hardware: one worker per hardware thread, 2 to 16.
    static int DefaultThreads();

private:
    // Requests travel in batches, their paths in one buffer, so that a request
    // costs the requesting thread no allocation of its own.
    struct Batch {
        std::size_t first = 0;               // the index of its first request
        std::string paths;                   // every path followed by a NUL
        std::vector<std::uint32_t> starts;   // where each path begins
        std::vector<TrackByteResult> results;
        std::size_t Size() const { return starts.size(); }
        std::string PathAt(std::size_t i) const { return std::string(paths.c_str() + starts[i]); }
    };

    void HandOver();  // makes the gathered batch visible to the workers
    void StartWorker();
    void Work();

    const int m_maxThreads;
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

    std::vector<std::thread> m_workers;
};
