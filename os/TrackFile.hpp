#pragma once
// The track reader's file access: a song file opened once for reading at
// offsets, closed with the object. Only a regular file is read: a pipe or a
// device is never waited on. Safe to use from several threads at once, each
// with its own object.

#include <cstddef>
#include <cstdint>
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
    TrackFile(const ListedFolder& folder, const std::string& name);
    ~TrackFile();
    TrackFile(const TrackFile&) = delete;
    TrackFile& operator=(const TrackFile&) = delete;

    Status status() const { return m_status; }
    std::uint64_t Size() const { return m_size; }
    // Fills `into` with the `count` bytes at `offset`; false unless all were read.
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) const;

private:
    // Takes over the descriptor an open gave (-1 when it failed); POSIX only.
    explicit TrackFile(int fd);
    std::intptr_t m_handle = -1;  // the system's descriptor or handle; -1 when none
    Status m_status = OpenFailed;
    std::uint64_t m_size = 0;
};
