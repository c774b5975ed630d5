#pragma once
// The track reader's file access: a song file opened once for reading at
// offsets, closed with the object. Only a regular file is read: a pipe or a
// device is never waited on. Safe to use from several threads at once, each
// with its own object.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class ListedFolder;

class TrackFile {
public:
    // Opened: a regular file, ready for reads. OpenFailed: the file cannot be
    // opened for reading, or is a folder. NotRegular: it opened, but is no
    // regular file (a pipe, a device): it has no bytes to read.
    enum Status { Opened, OpenFailed, NotRegular };

    explicit TrackFile(const std::string& path);
    // The file `name` of `folder`, opened by the same rules; where the system
    // can, relative to the open folder, else by the folder's path, "/" and `name`.
    // `listedAsFile`: the folder's listing showed a regular file (FindEntry::isFile),
    // so the system is not asked its type again, nor its size before a read needs it.
    TrackFile(const ListedFolder& folder, const std::string& name, bool listedAsFile);
    ~TrackFile();
    TrackFile(const TrackFile&) = delete;
    TrackFile& operator=(const TrackFile&) = delete;

    Status status() const { return m_status; }
    // The file's size, asked of the system once (at the open, or here where the
    // open did not ask it); 0 when it can't tell.
    std::uint64_t Size() const;
    // Fills `into` with the `count` bytes at `offset`; false unless all were read.
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) const;
    // Fills `into` with up to `count` bytes at `offset` and returns how many:
    // fewer where the file ends first. Nothing when the read fails.
    std::optional<std::size_t> ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) const;

private:
    // Takes over the descriptor an open gave (-1 when it failed); POSIX only.
    explicit TrackFile(int fd);
    // Takes the status and size from what the system says of the open file; POSIX only.
    void TakeType();
    std::intptr_t m_handle = -1;  // the system's descriptor or handle; -1 when none
    Status m_status = OpenFailed;
    mutable std::optional<std::uint64_t> m_size;  // asked of the system once, where a read needs it
};
