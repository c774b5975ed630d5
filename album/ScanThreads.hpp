#pragma once
// The threads that list folders and read songs for scans, kept from one scan
// to the next: starting a warm scan's fifteen threads (each a fresh stack to
// map) and joining them again (and unmapping it) took about a millisecond. A
// scan hands each piece of its work to an idle thread, or to a new one where
// none is idle; a thread whose work is done waits for the next. Each keeps a
// descriptor table of its own (os/ThreadDescriptors.hpp), which holds none of
// the process's descriptors.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ScanThreads {
public:
    // The threads every scan of the program shares.
    static ScanThreads& Shared();

    ScanThreads() = default;
    ~ScanThreads();  // waits for the work under way, then ends every thread
    ScanThreads(const ScanThreads&) = delete;
    ScanThreads& operator=(const ScanThreads&) = delete;

    // Pieces of work handed over together and waited for together.
    class Group {
        friend class ScanThreads;
        std::size_t m_running = 0;
        std::condition_variable m_done;
    };

    // Runs `work` on an idle thread, or on a new one; false (and `work` not run)
    // when no thread could be started.
    bool Run(std::function<void()> work) { return Run(nullptr, std::move(work)); }
    bool Run(Group* group, std::function<void()> work);
    // Until every piece of work of `group` is done and its thread is idle again
    // (so the next work handed over takes it rather than a new thread).
    void Wait(Group& group);
    // Idle threads beyond `threads` end, and are joined before this returns; a
    // thread busy meanwhile stays, idle, until a later call. After a scan on a
    // slow disk, which grows its pool far beyond the processors, only as many
    // stay as a scan from the cache uses.
    void KeepAtMost(std::size_t threads);
    std::size_t Threads() const;

private:
    using Thread = std::unique_ptr<std::thread>;
    void Serve();
    void JoinEnded();  // with m_mutex held: the threads that ended themselves
    // In a forked child, with m_mutex held since before the fork: none of the
    // threads is there.
    void ForgetThreads();

    mutable std::mutex m_mutex;  // guards what follows
    // Made anew in a forked child: the waits of the threads that are not there stay recorded in it.
    std::unique_ptr<std::condition_variable> m_wake = std::make_unique<std::condition_variable>();
    // Told whenever an idle thread wakes (KeepAtMost waits on it); made anew in a forked child too.
    std::unique_ptr<std::condition_variable> m_woken = std::make_unique<std::condition_variable>();
    struct Work {
        Group* group;
        std::function<void()> run;
    };
    std::vector<Work> m_work;  // handed over, not yet taken
    std::size_t m_idle = 0;
    std::size_t m_keep = static_cast<std::size_t>(-1);
    // Calls of KeepAtMost under way: only while one is do threads beyond m_keep
    // end, so that one joins each of them. A thread left to end on its own
    // would stay unjoined where the program ends without destructors (a forked
    // child's _exit).
    int m_trimming = 0;
    bool m_ending = false;
    std::list<Thread> m_threads;
    std::vector<Thread> m_ended;  // moved out of m_threads by themselves, to be joined by KeepAtMost
};
