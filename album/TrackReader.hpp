#pragma once
// Reads the track bytes of many song files with a small pool of worker threads,
// so that the caller can go on listing folders meanwhile. Results come back in
// the order of the requests, whatever order the reads finish in. One thread
// makes the requests; the workers touch nothing but the files and their results.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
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

    struct Read {
        std::string path;
        TrackByteResult result;
    };

    // Queues the read of one file; returns the index of its result.
    std::size_t Request(std::string path);
    // Waits for every read, helping with them, and returns the reads in request
    // order. The reader takes no requests after this.
    std::vector<Read> Finish();

    // The pool size from the hardware: one worker per hardware thread, 2 to 16.
    static int DefaultThreads();

private:
    void HandOver();  // makes the requests gathered so far visible to the workers
    void StartWorkers();
    void Work();

    const int m_maxThreads;
    std::vector<Read> m_gathered;  // requests not yet handed over; the requesting thread's own
    std::size_t m_requested = 0;

    std::mutex m_mutex;  // guards what follows
    std::condition_variable m_wake;
    std::deque<Read> m_jobs;  // a deque keeps every job in place while more are added
    std::size_t m_next = 0;  // the first job no worker has taken
    int m_idle = 0;
    bool m_closed = false;

    std::vector<std::thread> m_workers;
};
