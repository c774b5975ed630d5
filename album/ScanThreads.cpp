#include "album/ScanThreads.hpp"

#include <algorithm>
#include <system_error>

#include "os/ForkHandlers.hpp"
#include "os/ThreadDescriptors.hpp"

ScanThreads& ScanThreads::Shared() {
    static ScanThreads threads;
    static const bool forkMinded = [] {
        // Taken before a fork, the lock is free in both processes after it.
        RegisterForkHandlers([] { threads.m_mutex.lock(); }, [] { threads.m_mutex.unlock(); },
                             [] {
                                 threads.ForgetThreads();
                                 threads.m_mutex.unlock();
                             });
        return true;
    }();
    (void)forkMinded;
    return threads;
}

ScanThreads::~ScanThreads() {
    std::list<Thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
        threads = std::move(m_threads);
        JoinEnded();
    }
    m_wake->notify_all();
    for (Thread& thread : threads) thread->join();
}

bool ScanThreads::Run(Group* group, std::function<void()> work) {
    std::unique_lock lock(m_mutex);
    if (m_idle <= m_work.size()) {
        try {
            m_threads.push_back(std::make_unique<std::thread>([this] { Serve(); }));
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_work.push_back(Work{group, std::move(work)});
    if (group) ++group->m_running;
    lock.unlock();
    m_wake->notify_one();
    return true;
}

void ScanThreads::Wait(Group& group) {
    std::unique_lock lock(m_mutex);
    // Its last thread tells it under the lock, which it gives up only once it is idle.
    group.m_done.wait(lock, [&] { return group.m_running == 0; });
}

void ScanThreads::KeepAtMost(std::size_t threads) {
    std::unique_lock lock(m_mutex);
    m_keep = threads;
    const auto trimmed = [&] { return m_threads.size() <= m_keep || m_idle == 0; };
    if (trimmed()) return;
    ++m_trimming;
    m_wake->notify_all();
    // Every idle thread wakes and, while there are too many, ends itself.
    m_woken->wait(lock, trimmed);
    --m_trimming;
    JoinEnded();
}

std::size_t ScanThreads::Threads() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void ScanThreads::Serve() {
    UseOwnDescriptorTable();
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_work.empty()) {
            Work work = std::move(m_work.back());
            m_work.pop_back();
            lock.unlock();
            work.run();
            work.run = nullptr;  // what it holds goes before the thread waits again
            lock.lock();
            if (work.group && --work.group->m_running == 0) work.group->m_done.notify_all();
            continue;
        }
        if (m_ending) return;
        if (m_trimming > 0 && m_threads.size() > m_keep) {
            // Ends itself: KeepAtMost joins it.
            const auto self = std::find_if(m_threads.begin(), m_threads.end(), [](const Thread& t) {
                return t->get_id() == std::this_thread::get_id();
            });
            if (self != m_threads.end()) {
                m_ended.push_back(std::move(*self));
                m_threads.erase(self);
                return;
            }
        }
        ++m_idle;
        m_wake->wait(lock);
        --m_idle;
        m_woken->notify_all();  // seen once the lock is free, with what this thread does next
    }
}

void ScanThreads::JoinEnded() {
    // They ended with their last touch of this object: joining them takes no time.
    for (Thread& thread : m_ended) thread->join();
    m_ended.clear();
}

void ScanThreads::ForgetThreads() {
    // A thread object of a thread that is not there can be neither joined nor
    // destroyed (that ends the program): the child lets go of them unjoined.
    for (Thread& thread : m_threads) (void)thread.release();
    for (Thread& thread : m_ended) (void)thread.release();
    m_threads.clear();
    m_ended.clear();
    m_work.clear();
    m_idle = 0;
    m_trimming = 0;
    (void)m_wake.release();
    m_wake = std::make_unique<std::condition_variable>();
    (void)m_woken.release();
    m_woken = std::make_unique<std::condition_variable>();
}
