#pragma once
// A regular file read by a helper, so the reader never waits on it for ever: it
// gives up once the file has given nothing for `patience` (a share or a disk
// that stops answering). On POSIX the helper is a process of its own, which
// opens and reads the file and passes its bytes on through a pipe: a read stuck
// in the kernel holds only the helper, which the program leaves behind, and
// never keeps the program from ending. On Windows the helper is a thread.
// Bytes come in blocks, so memory stays by the block, never by the file.

#include <chrono>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// How long a read of a selection file or the command-line file waits for the file.
inline constexpr std::chrono::milliseconds kReadPatience{10000};

enum class FileOpen { Opened, CannotOpen, NoAnswer };

class BoundedWaitFile : public std::streambuf {
public:
    explicit BoundedWaitFile(std::chrono::milliseconds patience = kReadPatience);
    ~BoundedWaitFile() override;
    BoundedWaitFile(const BoundedWaitFile&) = delete;
    BoundedWaitFile& operator=(const BoundedWaitFile&) = delete;

    // Starts the helper on `path` and returns at once: work done before Open()
    // overlaps the helper's start.
    void Start(const std::string& path);
    // Waits for the answer of the helper Start started. CannotOpen: nothing of that
    // name, or no regular file (a folder, a pipe, a device: never opened in a way
    // that blocks). NoAnswer: nothing within patience.
    FileOpen Open();
    // Start and Open.
    FileOpen Open(const std::string& path);

    // The platform's helper (BoundedWaitFile_posix.cpp, BoundedWaitFile_win.cpp).
    class Reader {
    public:
        enum class Block { Data, End, Failed };
        virtual ~Reader() = default;
        // Whether the helper opened the file, waiting at most `patience`; asked once, before any Next.
        virtual FileOpen Answer(std::chrono::milliseconds patience) = 0;
        // The next bytes of the file, at most `size` of them, into `bytes` (`got` says
        // how many; Data gives at least one). Failed: a read of the file failed, or
        // nothing came within `patience`.
        virtual Block Next(char* bytes, size_t size, size_t& got, std::chrono::milliseconds patience) = 0;
    };
    static std::unique_ptr<Reader> StartReader(const std::string& path);

protected:
    // A failed read, or none within patience, throws std::ios_base::failure, as a
    // file stream reports a failed read.
    int_type underflow() override;
    // A large read goes straight into the caller's buffer, without a copy through the block.
    std::streamsize xsgetn(char_type* bytes, std::streamsize count) override;

private:
    // The next bytes into `bytes`; 0 once the file has ended. Throws as underflow does.
    size_t Receive(char* bytes, size_t size);

    std::chrono::milliseconds m_patience;
    std::unique_ptr<Reader> m_reader;
    std::vector<char> m_block;
    bool m_ended = false;
};
