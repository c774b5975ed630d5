#include "Floors.hpp"

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace {

bool IsSong(const char* name) {
    const std::size_t n = std::strlen(name);
    return n >= 4 && std::strcmp(name + n - 4, ".mp3") == 0;
}

bool IsDots(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

bool IsFolder(int parent, const dirent& e) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(parent, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

Dir OpenFolder(int parent, const char* name) {
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    DIR* dir = fdopendir(fd);
    if (!dir) ::close(fd);
    return Dir(dir);
}

// Walks `dir` at `depth` (1 for the root's entries); calls onFolderWithSongs with
// each folder that holds songs, open, and its songs' names.
void Walk(Dir dir, int depth, const std::function<void(Dir, std::vector<std::string>)>& onSongs) {
    std::vector<std::string> songs;
    std::vector<std::string> folders;
    while (const dirent* e = readdir(dir.get())) {
        if (IsDots(e->d_name)) continue;
        if (depth < 3 && IsFolder(dirfd(dir.get()), *e))
            folders.emplace_back(e->d_name);
        else if (IsSong(e->d_name))
            songs.emplace_back(e->d_name);
    }
    for (const std::string& folder : folders)
        if (Dir sub = OpenFolder(dirfd(dir.get()), folder.c_str())) Walk(std::move(sub), depth + 1, onSongs);
    if (!songs.empty()) onSongs(std::move(dir), std::move(songs));
}

Dir OpenRoot(const std::string& root) { return OpenFolder(AT_FDCWD, root.c_str()); }

// The bytes of one open song, a block at a time: a read that the block held
// costs nothing.
class SongBlocks {
public:
    explicit SongBlocks(int fd) : m_fd(fd) {}
    // The `count` bytes (a block at most) at `offset`; nullptr where the file has them not.
    const unsigned char* At(std::uint64_t offset, std::size_t count) {
        if (offset < m_at || offset + count > m_at + m_size) {
            const ssize_t got = pread(m_fd, m_bytes, sizeof m_bytes, static_cast<off_t>(offset));
            m_at = offset;
            m_size = got > 0 ? static_cast<std::size_t>(got) : 0;
            if (got >= 0 && m_size < sizeof m_bytes) m_fileSize = m_at + m_size;
        }
        return offset + count <= m_at + m_size ? m_bytes + (offset - m_at) : nullptr;
    }
    // The file's size: known once a read came short, else asked of the file.
    std::uint64_t Size() {
        struct stat st {};
        if (m_fileSize == kUnknown && fstat(m_fd, &st) == 0) m_fileSize = static_cast<std::uint64_t>(st.st_size);
        return m_fileSize == kUnknown ? 0 : m_fileSize;
    }

private:
    int m_fd;
    unsigned char m_bytes[4096];
    std::uint64_t m_at = 0;
    std::size_t m_size = 0;
    static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
    std::uint64_t m_fileSize = kUnknown;
};

std::uint32_t BigEndian(const unsigned char* b, int n) {
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | b[i];
    return value;
}

std::uint32_t Syncsafe(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) << 21 | static_cast<std::uint32_t>(b[1]) << 14 |
           static_cast<std::uint32_t>(b[2]) << 7 | b[3];
}

// The ID3v2 track: the first block, then the block holding each frame header
// past it up to the track frame (bodies skipped), then the track text; 0 where
// the song starts with no ID3v2 tag or the tag has no track of 1 to 255.
int Id3v2Track(SongBlocks& song) {
    const unsigned char* header = song.At(0, 10);
    if (!header || std::memcmp(header, "ID3", 3) != 0 || header[3] < 2 || header[3] > 4) return 0;
    const int version = header[3];
    const std::uint64_t end = 10 + static_cast<std::uint64_t>(Syncsafe(header + 6));
    const std::size_t frameHeader = version == 2 ? 6 : 10, idSize = version == 2 ? 3 : 4;
    for (std::uint64_t at = 10; at + frameHeader <= end;) {
        const unsigned char* frame = song.At(at, frameHeader);
        if (!frame || frame[0] == 0) return 0;  // the end of the file, or padding
        const std::uint32_t size = version == 2 ? BigEndian(frame + 3, 3)
                                   : version == 3 ? BigEndian(frame + 4, 4)
                                                  : Syncsafe(frame + 4);
        if (std::memcmp(frame, version == 2 ? "TRK" : "TRCK", idSize) == 0) {
            const std::size_t textSize = std::min<std::size_t>(size, 16);
            const unsigned char* body = song.At(at + frameHeader, textSize);
            int track = 0;
            for (std::size_t i = 1; body && i < textSize && body[i] >= '0' && body[i] <= '9'; ++i)
                track = track * 10 + (body[i] - '0');
            return track <= 255 ? track : 0;
        }
        at += frameHeader + size;
    }
    return 0;
}

// What any reader of the track must read of a song: its first block, where an
// ID3v2 tag starts, the blocks holding the tag's frame headers up to the track
// frame, and, where that gives no track, its last 128 bytes (an ID3v1.1 tag),
// which a song of one block already holds (its size then known from the short read).
int ReadSongTrack(int folder, const char* song) {
    const int fd = openat(folder, song, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    SongBlocks blocks(fd);
    int track = Id3v2Track(blocks);
    if (track == 0) {
        const std::uint64_t size = blocks.Size();
        const unsigned char* tail = size >= 128 ? blocks.At(size - 128, 128) : nullptr;
        if (tail && std::memcmp(tail, "TAG", 3) == 0 && tail[125] == 0) track = tail[126];
    }
    ::close(fd);
    return track;
}

long ReadTags(DIR* dir, const std::vector<std::string>& songs) {
    long sum = 0;
    for (const std::string& song : songs) sum += ReadSongTrack(dirfd(dir), song.c_str());
    return sum;
}

// Folders of songs handed from the walk to the readers.
class FolderQueue {
public:
    // Waits while many folders are waiting: each holds an open descriptor.
    void Push(Dir dir, std::vector<std::string> songs) {
        {
            std::unique_lock lock(m_mutex);
            m_room.wait(lock, [this] { return m_jobs.size() < kMostWaiting; });
            m_jobs.emplace_back(std::move(dir), std::move(songs));
        }
        m_wake.notify_one();
    }
    void Close() {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_wake.notify_all();
    }
    // Reads folders until the walk is over and none is left.
    long Serve() {
        long sum = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                lock.unlock();
                m_room.notify_one();
                sum += ReadTags(job.first.get(), job.second);
                job.first.reset();
                lock.lock();
            } else if (m_closed) {
                return sum;
            } else {
                m_wake.wait(lock);
            }
        }
    }

private:
    static constexpr std::size_t kMostWaiting = 256;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_room;
    std::deque<std::pair<Dir, std::vector<std::string>>> m_jobs;
    bool m_closed = false;
};

// The parallel walk.

// A folder's entries through getdents64, into a buffer of the walker's own that
// holds a large folder in one call.
class FolderLister {
public:
    // Calls onEntry(name, d_type) for each entry; false where the folder can't be read.
    template <typename OnEntry>
    bool List(int folder, OnEntry onEntry) {
        for (;;) {
            const long got = syscall(SYS_getdents64, folder, m_buffer.data(), m_buffer.size());
            if (got <= 0) return got == 0;
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const Entry*>(m_buffer.data() + at);
                onEntry(entry->name, entry->type);
                at += entry->length;
            }
        }
    }

private:
    struct Entry {  // the kernel's linux_dirent64
        std::uint64_t inode;
        std::int64_t next;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    std::vector<char> m_buffer = std::vector<char>(64 * 1024);
};

// Passed over as the scan passes them over: hidden names and companions
// ("._"), and names whose line break would corrupt a playlist.
bool Listed(const char* name) { return name[0] != '.' && !std::strpbrk(name, "\r\n"); }

bool IsSongName(const char* name) {
    const std::size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, ".mp3") == 0;
}

bool IsFolderEntry(int parent, const char* name, unsigned char type) {
    if (type == DT_DIR) return true;
    if (type != DT_LNK && type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(parent, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

int OpenFolderAt(int parent, const char* name) { return openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

struct AlbumFound {
    std::string folder;
    std::vector<std::string> songs;
};

// One artist folder's albums: the folder itself where it holds songs, then its folders.
struct ArtistFound {
    int fd = -1;
    std::vector<std::string> folders;
    std::vector<AlbumFound> albums;
    long tracks = 0;
};

// Lists the folder at `fd`: its folders (where `folders` is given) and its songs, each in order.
void ListFolder(FolderLister& lister, int fd, std::vector<std::string>* folders, std::vector<std::string>& songs) {
    lister.List(fd, [&](const char* name, unsigned char type) {
        if (!Listed(name)) return;
        if (folders && IsFolderEntry(fd, name, type))
            folders->emplace_back(name);
        else if (IsSongName(name))
            songs.emplace_back(name);
    });
    if (folders) std::sort(folders->begin(), folders->end());
    std::sort(songs.begin(), songs.end());
}

long ReadAlbum(int fd, const std::vector<std::string>& songs) {
    long sum = 0;
    for (const std::string& song : songs) sum += ReadSongTrack(fd, song.c_str());
    return sum;
}

// Lists the artist folder `name`: its own songs an album where it holds any,
// its folders the albums to list. Its descriptor stays open in found.fd.
void ListArtist(FolderLister& lister, int root, const std::string& name, bool read, ArtistFound& found) {
    found.fd = OpenFolderAt(root, name.c_str());
    if (found.fd < 0) return;
    AlbumFound own{name, {}};
    ListFolder(lister, found.fd, &found.folders, own.songs);
    if (!own.songs.empty()) {
        if (read) found.tracks += ReadAlbum(found.fd, own.songs);
        found.albums.push_back(std::move(own));
    }
}

// Lists (and reads) the album folder `name` of the artist folder `artist`.
void WalkAlbum(FolderLister& lister, int artist, const std::string& name, bool read, AlbumFound& album,
               long& tracks) {
    const int fd = OpenFolderAt(artist, name.c_str());
    if (fd < 0) return;
    album.folder = name;
    ListFolder(lister, fd, nullptr, album.songs);
    if (read) tracks += ReadAlbum(fd, album.songs);
    ::close(fd);
}

// One work item: an artist folder, listed with its albums.
void WalkArtist(FolderLister& lister, int root, const std::string& name, bool read, ArtistFound& found) {
    ListArtist(lister, root, name, read, found);
    if (found.fd < 0) return;
    for (const std::string& folder : found.folders)
        WalkAlbum(lister, found.fd, folder, read, found.albums.emplace_back(), found.tracks);
    ::close(found.fd);
}

// Runs work(lister, i) for i in [0, items) on up to `threads` new threads, each
// taking the next item when done with one; the calling thread waits, so its
// descriptor table stays the process's.
template <typename Work>
void RunWalkers(std::size_t items, int threads, Descriptors descriptors, Work work) {
    std::atomic<std::size_t> next{0};
    auto walker = [&] {
        // Every open and close takes the lock of the descriptor table; walkers
        // sharing the process's table wait on each other there (half of the
        // time of 15 walkers reading). A table of its own copies the process's
        // descriptors (the root's among them) and frees the walker from that lock.
        if (descriptors == Descriptors::Own) unshare(CLONE_FILES);
        FolderLister lister;
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < items;) work(lister, i);
    };
    std::vector<std::thread> walkers;
    const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), items);
    for (std::size_t i = 0; i < most; ++i) walkers.emplace_back(walker);
    for (std::thread& w : walkers) w.join();
}

WalkTotals Walk(const std::string& rootPath, int threads, bool read, Descriptors descriptors, Items items) {
    WalkTotals totals;
    const int root = OpenFolderAt(AT_FDCWD, rootPath.c_str());
    if (root < 0) return totals;
    std::vector<std::string> artists;
    std::vector<std::string> rootSongs;
    {
        FolderLister lister;
        ListFolder(lister, root, &artists, rootSongs);
    }
    totals.songs = static_cast<long>(rootSongs.size());
    if (read) totals.tracks = ReadAlbum(root, rootSongs);

    std::vector<ArtistFound> found(artists.size());
    if (items == Items::Artists) {
        RunWalkers(artists.size(), threads, descriptors,
                   [&](FolderLister& lister, std::size_t i) { WalkArtist(lister, root, artists[i], read, found[i]); });
    } else {
        // The artists' descriptors opened in the process's table, where the
        // album walkers find them.
        RunWalkers(artists.size(), threads, Descriptors::Shared,
                   [&](FolderLister& lister, std::size_t i) { ListArtist(lister, root, artists[i], read, found[i]); });
        std::vector<std::pair<std::size_t, std::size_t>> albums;  // (artist, folder)
        for (std::size_t a = 0; a < found.size(); ++a) {
            found[a].albums.resize(found[a].albums.size() + found[a].folders.size());
            for (std::size_t f = 0; f < found[a].folders.size(); ++f) albums.emplace_back(a, f);
        }
        std::vector<long> tracks(albums.size(), 0);
        RunWalkers(albums.size(), threads, descriptors, [&](FolderLister& lister, std::size_t i) {
            ArtistFound& artist = found[albums[i].first];
            const std::size_t folder = albums[i].second;
            WalkAlbum(lister, artist.fd, artist.folders[folder], read,
                      artist.albums[artist.albums.size() - artist.folders.size() + folder], tracks[i]);
        });
        for (long t : tracks) totals.tracks += t;
        for (const ArtistFound& artist : found)
            if (artist.fd >= 0) ::close(artist.fd);
    }
    ::close(root);

    for (const ArtistFound& artist : found) {
        totals.tracks += artist.tracks;
        for (const AlbumFound& album : artist.albums) totals.songs += static_cast<long>(album.songs.size());
    }
    return totals;
}

}  // namespace

WalkTotals ParallelWalk(const std::string& root, int threads, Descriptors descriptors, Items items) {
    return Walk(root, threads, false, descriptors, items);
}

WalkTotals ParallelWalkAndRead(const std::string& root, int threads, Descriptors descriptors, Items items) {
    return Walk(root, threads, true, descriptors, items);
}

long WalkSongs(const std::string& root) {
    long found = 0;
    if (Dir dir = OpenRoot(root))
        Walk(std::move(dir), 1, [&](Dir, std::vector<std::string> songs) { found += static_cast<long>(songs.size()); });
    return found;
}

WalkTotals WalkAndReadTags(const std::string& root, int threads) {
    WalkTotals totals;
    FolderQueue queue;
    std::vector<long> sums(static_cast<std::size_t>(std::max(threads, 1)), 0);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < sums.size(); ++i) readers.emplace_back([&, i] { sums[i] = queue.Serve(); });
    if (Dir dir = OpenRoot(root))
        Walk(std::move(dir), 1, [&](Dir folder, std::vector<std::string> songs) {
            totals.songs += static_cast<long>(songs.size());
            queue.Push(std::move(folder), std::move(songs));
        });
    queue.Close();
    for (std::thread& reader : readers) reader.join();
    for (long s : sums) totals.tracks += s;
    return totals;
}

long ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    std::string bytes;
    if (fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
    long total = 0;
    while (static_cast<std::size_t>(total) < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - static_cast<std::size_t>(total));
        if (n <= 0) break;
        total += n;
    }
    ::close(fd);
    return total;
}

bool WriteSyncRename(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".floor-tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && fdatasync(fd) == 0;
    return (::close(fd) == 0) && ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

bool ShuffleToFile(std::vector<std::string>& entries, const std::string& path, unsigned seed) {
    std::minstd_rand random(seed);
    for (std::size_t i = entries.size(); i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(entries[i - 1], entries[pick(random)]);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    for (const std::string& entry : entries) {
        std::fwrite(entry.data(), 1, entry.size(), file);
        std::fwrite("\r\n", 1, 2, file);
    }
    return std::fclose(file) == 0;
}
