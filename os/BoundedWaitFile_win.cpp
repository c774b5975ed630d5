// The Windows helper of a bounded read: a thread of its own opens and reads the
// file into a short queue of blocks, and the reader waits on the queue, never on
// the file. A reader that gives up leaves the thread behind; it ends once its
// read returns and it finds itself alone.

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "os/BoundedWaitFile.hpp"
#include "os/WinText.hpp"

namespace {

constexpr DWORD kBlockSize = DWORD{64} << 10;
constexpr size_t kQueuedBlocks = 4;  // the read runs ahead by this much, no more

// What the thread and the reader share; the last of the two to go frees it.
struct Shared {
    std::mutex lock;
    std::condition_variable changed;
    bool answered = false;  // the open has an answer
    bool opened = false;
    bool ended = false;     // the whole file has been read
    bool failed = false;    // a read failed
    bool abandoned = false; // the reader has gone
    std::deque<std::vector<char>> blocks;
};

HANDLE OpenRegularFile(const std::string& path) {
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return INVALID_HANDLE_VALUE;
    // A folder fails to open (no backup semantics); a device or a pipe is refused.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

void ServeFile(const std::shared_ptr<Shared>& shared, const std::string& path) {
    const HANDLE file = OpenRegularFile(path);
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->answered = true;
        shared->opened = file != INVALID_HANDLE_VALUE;
    }
    shared->changed.notify_all();
    if (file == INVALID_HANDLE_VALUE) return;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(shared->lock);
            shared->changed.wait(hold, [&] { return shared->abandoned || shared->blocks.size() < kQueuedBlocks; });
            if (shared->abandoned) break;
        }
        std::vector<char> block(kBlockSize);
        DWORD got = 0;
        const bool read = ReadFile(file, block.data(), kBlockSize, &got, nullptr) != 0;
        block.resize(got);
        {
            std::lock_guard<std::mutex> hold(shared->lock);
            if (!read) shared->failed = true;
            else if (got == 0) shared->ended = true;
            else shared->blocks.push_back(std::move(block));
        }
        shared->changed.notify_all();
        if (!read || got == 0) break;
    }
    CloseHandle(file);
}

class ThreadReader : public BoundedWaitFile::Reader {
public:
    // Without `shared`, no thread could be started: the file can't be read now.
    explicit ThreadReader(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    ~ThreadReader() override {
        if (!m_shared) return;
        {
            std::lock_guard<std::mutex> hold(m_shared->lock);
            m_shared->abandoned = true;
        }
        m_shared->changed.notify_all();
    }

    FileOpen Answer(std::chrono::milliseconds patience) override {
        if (!m_shared) return FileOpen::NoAnswer;
        std::unique_lock<std::mutex> hold(m_shared->lock);
        if (!m_shared->changed.wait_for(hold, patience, [&] { return m_shared->answered; })) return FileOpen::NoAnswer;
        return m_shared->opened ? FileOpen::Opened : FileOpen::CannotOpen;
    }

    Block Next(char* bytes, size_t size, size_t& got, std::chrono::milliseconds patience) override {
        std::unique_lock<std::mutex> hold(m_shared->lock);
        Shared& s = *m_shared;
        if (!s.changed.wait_for(hold, patience, [&] { return !s.blocks.empty() || s.ended || s.failed; }))
            return Block::Failed;
        if (!s.blocks.empty()) {
            const std::vector<char>& front = s.blocks.front();
            got = std::min(size, front.size() - m_taken);
            std::memcpy(bytes, front.data() + m_taken, got);
            m_taken += got;
            if (m_taken == front.size()) {  // the block is used up: the thread may read the next
                s.blocks.pop_front();
                m_taken = 0;
                hold.unlock();
                s.changed.notify_all();
            }
            return Block::Data;
        }
        return s.failed ? Block::Failed : Block::End;
    }

private:
    std::shared_ptr<Shared> m_shared;
    size_t m_taken = 0;  // bytes of the first queued block already passed on
};

}  // namespace

std::unique_ptr<BoundedWaitFile::Reader> BoundedWaitFile::StartReader(const std::string& path) {
    auto shared = std::make_shared<Shared>();
    try {
        std::thread(ServeFile, shared, path).detach();
    } catch (const std::system_error&) {
        return std::make_unique<ThreadReader>(nullptr);
    }
    return std::make_unique<ThreadReader>(shared);
}
