#include "album/TrackTag.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr std::size_t kV1Size = 128;
constexpr std::size_t kHeaderSize = 10;
// The first read at the start, and each later read of a frame header: one page.
constexpr std::size_t kBlock = 4096;
// More than any track text needs: the rest of a longer one is never read.
constexpr std::size_t kMostTrackText = 1024;
constexpr int kMostTrack = 255;

int V1Track(const unsigned char* tag) {
    return std::memcmp(tag, "TAG", 3) == 0 && tag[125] == 0 ? tag[126] : 0;
}

bool IsSyncsafe(const unsigned char* b, std::size_t n) {
    return std::all_of(b, b + n, [](unsigned char c) { return c < 0x80; });
}

std::uint32_t Syncsafe(const unsigned char* b) {
    return static_cast<std::uint32_t>(b[0]) << 21 | static_cast<std::uint32_t>(b[1]) << 14 |
           static_cast<std::uint32_t>(b[2]) << 7 | b[3];
}

std::uint32_t BigEndian(const unsigned char* b, std::size_t n) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value << 8 | b[i];
    return value;
}

// Removes the zero byte that unsynchronisation puts after every 0xFF.
std::vector<unsigned char> Resynchronised(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(bytes[i]);
        if (bytes[i] == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0) ++i;
    }
    return out;
}

// The song as the reader sees it: its first block, kept from the one read that
// every song costs, and its size as far as the reads have told it. A read that
// comes back short tells where the song ends; the source is asked its size
// only where no read has told enough (a file's size costs a call of its own).
class SongBytes {
public:
    explicit SongBytes(TagSource& source) : m_source(source) {
        const std::optional<std::size_t> got = m_source.ReadUpTo(0, kBlock, m_first.data());
        m_firstFailed = !got;
        if (!got) return;
        m_firstSize = *got;
        Learn(0, kBlock, *got);
    }

    // Whether the song holds the bytes up to `end`.
    bool Holds(std::uint64_t end) { return end <= m_holdsAtLeast || end <= Size(); }
    std::uint64_t Size() {
        if (!m_size) m_size = m_source.Size();
        return *m_size;
    }

    // Up to `count` bytes (a block at most) at `offset`: those the song holds,
    // fewer where it ends first; nothing when the read fails. The bytes stay
    // valid until the next call.
    std::optional<std::span<const unsigned char>> Block(std::uint64_t offset, std::size_t count) {
        if (m_size) count = static_cast<std::size_t>(std::min<std::uint64_t>(count, *m_size - std::min(offset, *m_size)));
        if (count == 0) return std::span<const unsigned char>();
        if (InFirstBlock(offset, count)) return FromFirstBlock(offset, count);
        const std::optional<std::size_t> got = m_source.ReadUpTo(offset, count, m_later.data());
        if (!got) return std::nullopt;
        Learn(offset, count, *got);
        return std::span<const unsigned char>(m_later.data(), *got);
    }

    // Fills `into` with the `count` bytes at `offset`; false unless the song holds them all and they were read.
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) {
        if (!Holds(offset + count)) return false;
        if (!InFirstBlock(offset, count)) return m_source.ReadAt(offset, count, into);
        const auto held = FromFirstBlock(offset, count);
        if (held) std::memcpy(into, held->data(), count);
        return held.has_value();
    }

private:
    void Learn(std::uint64_t offset, std::size_t asked, std::size_t got) {
        // A read that starts past the end gets nothing and tells only that the song ends before.
        const bool startsWithin = got > 0 || offset <= m_holdsAtLeast;
        m_holdsAtLeast = std::max(m_holdsAtLeast, offset + got);
        if (got < asked && startsWithin) m_size = offset + got;
    }
    // The first block spans the first kBlock bytes, or the whole song where it is shorter.
    std::size_t FirstBlockSize() {
        return m_firstFailed ? static_cast<std::size_t>(std::min<std::uint64_t>(Size(), kBlock)) : m_firstSize;
    }
    bool InFirstBlock(std::uint64_t offset, std::size_t count) {
        const std::size_t first = FirstBlockSize();
        return offset <= first && count <= first - offset;
    }
    // Asked once: a first block that failed to read is not asked of a failing disk again.
    std::optional<std::span<const unsigned char>> FromFirstBlock(std::uint64_t offset, std::size_t count) const {
        if (m_firstFailed) return std::nullopt;
        return std::span<const unsigned char>(m_first.data() + offset, count);
    }

    TagSource& m_source;
    // Left unfilled: only the bytes a read put there are ever looked at, and
    // clearing two blocks for every song costs more than reading one.
    std::array<unsigned char, kBlock> m_first;
    std::size_t m_firstSize = 0;
    bool m_firstFailed = false;
    std::array<unsigned char, kBlock> m_later;  // the last block read past the first
    std::uint64_t m_holdsAtLeast = 0;              // what the reads have shown the song holds
    std::optional<std::uint64_t> m_size;           // once a read or the source has told it
};

// The bytes of a tag after its header, read forward only.
class TagBytes {
public:
    virtual ~TagBytes() = default;
    // The next `count` bytes; false when they are not all in the tag and the song.
    virtual bool Read(std::size_t count, unsigned char* into) = 0;
    // Passes over the next `count` bytes; false when they are not all in the tag.
    // A skip past the song's end shows as the next read's failure.
    virtual bool Skip(std::uint64_t count) = 0;
    // How many bytes the tag may still hold (no fewer than there are); the song may end first.
    virtual std::uint64_t Left() const = 0;
    // Whether the next `count` stored bytes stand in both the tag and the song.
    virtual bool Has(std::uint64_t count) = 0;
};

// The stored bytes of the song from an offset up to the tag's end, read a block
// at a time: a skipped stretch costs no read, the next header one block.
class StoredBytes : public TagBytes {
public:
    explicit StoredBytes(SongBytes& song) : m_song(song) {}
    void EndAt(std::uint64_t end) { m_end = std::min(m_end, end); }

    bool Read(std::size_t count, unsigned char* into) override {
        if (count > Left()) return false;
        if (m_pos < m_blockAt || m_pos + count > m_blockAt + m_block.size()) {
            if (count > kBlock) return m_song.ReadAt(m_pos, count, into) && Skip(count);
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, Left()));
            m_block = m_song.Block(m_pos, wanted).value_or(std::span<const unsigned char>());
            m_blockAt = m_pos;
            if (count > m_block.size()) return false;  // a failed read, or the song ends first
        }
        std::memcpy(into, m_block.data() + (m_pos - m_blockAt), count);
        m_pos += count;
        return true;
    }
    bool Skip(std::uint64_t count) override {
        if (count > Left()) return false;
        m_pos += count;
        return true;
    }
    std::uint64_t Left() const override { return m_end - m_pos; }
    bool Has(std::uint64_t count) override { return count <= Left() && m_song.Holds(m_pos + count); }

private:
    SongBytes& m_song;
    std::uint64_t m_end = ~std::uint64_t{0};  // no end but the song's until the header tells the tag's
    std::uint64_t m_pos = 0;
    std::span<const unsigned char> m_block;
    std::uint64_t m_blockAt = 0;
};

// A tag unsynchronised as a whole (2.2, 2.3): its frame sizes count the bytes
// without the inserted zeros, so every byte is decoded on the way.
class DecodedBytes : public TagBytes {
public:
    explicit DecodedBytes(StoredBytes& stored) : m_stored(stored) {}

    bool Read(std::size_t count, unsigned char* into) override {
        for (std::size_t i = 0; i < count; ++i)
            if (!Next(into[i])) return false;
        return true;
    }
    bool Skip(std::uint64_t count) override {
        if (count > Left()) return false;
        unsigned char ignored = 0;
        for (std::uint64_t i = 0; i < count; ++i)
            if (!Next(ignored)) return false;
        return true;
    }
    std::uint64_t Left() const override { return m_stored.Left(); }
    // Decoded bytes are at least as many stored ones.
    bool Has(std::uint64_t count) override { return m_stored.Has(count); }

private:
    // The stored bytes keep their block: a byte at a time costs no read of its own.
    bool NextStored(unsigned char& byte) { return m_stored.Read(1, &byte); }
    bool Next(unsigned char& byte) {
        if (!NextStored(byte)) return false;
        if (m_afterFF && byte == 0 && !NextStored(byte)) return false;
        m_afterFF = byte == 0xFF;
        return true;
    }

    StoredBytes& m_stored;
    bool m_afterFF = false;
};

struct FrameHeader {
    std::size_t size;  // of the header itself
    std::size_t idSize;
};

bool IsFrameId(const unsigned char* id, std::size_t n) {
    return std::all_of(id, id + n, [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The track frame's body (its first bytes): the track its text gives.
int TrackOfFrame(TagBytes& tag, int version, const unsigned char* header, std::uint32_t frameSize, bool tagUnsynced) {
    std::size_t extra = 0;  // bytes before the text: group, encryption method, data length
    bool unsynced = false;
    if (version == 3) {
        const unsigned char flags = header[9];
        if (flags & 0xC0) return 0;  // compressed or encrypted
        if (flags & 0x20) extra += 1;
    } else if (version == 4) {
        const unsigned char flags = header[9];
        if (flags & 0x0C) return 0;  // compressed or encrypted
        if (flags & 0x40) extra += 1;
        if (flags & 0x01) extra += 4;
        unsynced = tagUnsynced || (flags & 0x02);
    }
    std::vector<unsigned char> body(std::min<std::size_t>(frameSize, kMostTrackText));
    if (!tag.Read(body.size(), body.data())) return 0;
    if (unsynced) body = Resynchronised(body);
    if (body.size() <= extra) return 0;
    const auto* text = reinterpret_cast<const char*>(body.data() + extra + 1);
    return TrackFromText(body[extra], std::string_view(text, body.size() - extra - 1));
}

// Walks the frames from where `tag` stands and returns the track frame's track.
int WalkFrames(TagBytes& tag, int version, bool tagUnsynced) {
    const FrameHeader frame = version == 2 ? FrameHeader{6, 3} : FrameHeader{10, 4};
    const char* trackId = version == 2 ? "TRK" : "TRCK";
    unsigned char header[kHeaderSize];
    while (tag.Left() >= frame.size) {
        if (!tag.Read(frame.size, header) || !IsFrameId(header, frame.idSize)) return 0;  // padding ends it too
        std::uint32_t size = 0;
        if (version == 2) {
            size = BigEndian(header + 3, 3);
        } else if (version == 3) {
            size = BigEndian(header + 4, 4);
        } else {
            // Some taggers write 2.4 sizes as plain numbers; such a size has a high bit set.
            size = IsSyncsafe(header + 4, 4) ? Syncsafe(header + 4) : BigEndian(header + 4, 4);
        }
        // A frame holds one byte at least: a zero size would stand still.
        if (size == 0 || size > tag.Left()) return 0;
        if (std::memcmp(header, trackId, frame.idSize) == 0)
            return tag.Has(size) ? TrackOfFrame(tag, version, header, size, tagUnsynced) : 0;
        if (!tag.Skip(size)) return 0;
    }
    return 0;
}

// Passes over an extended header; false when it is broken.
bool SkipExtendedHeader(TagBytes& tag, int version) {
    unsigned char size[4];
    if (!tag.Read(4, size)) return false;
    if (version == 3) return tag.Skip(BigEndian(size, 4));  // the size leaves out its own four bytes
    if (!IsSyncsafe(size, 4) || Syncsafe(size) < 6) return false;
    return tag.Skip(Syncsafe(size) - 4);
}

int Id3v2Track(SongBytes& song) {
    StoredBytes stored(song);
    unsigned char header[kHeaderSize];
    if (!stored.Read(kHeaderSize, header)) return 0;
    const int version = header[3];
    if (std::memcmp(header, "ID3", 3) != 0 || version < 2 || version > 4 || !IsSyncsafe(header + 6, 4)) return 0;
    const unsigned char flags = header[5];
    if (version == 2 && (flags & 0x40)) return 0;  // compressed: no scheme was ever defined
    // A tag that claims more bytes than the file has is read as far as the file goes.
    stored.EndAt(kHeaderSize + static_cast<std::uint64_t>(Syncsafe(header + 6)));
    const bool unsynced = flags & 0x80;
    std::unique_ptr<DecodedBytes> decoded;
    if (unsynced && version < 4) decoded = std::make_unique<DecodedBytes>(stored);
    TagBytes& tag = decoded ? static_cast<TagBytes&>(*decoded) : stored;
    if (version > 2 && (flags & 0x40) && !SkipExtendedHeader(tag, version)) return 0;
    return WalkFrames(tag, version, unsynced && version == 4);
}

// The code units of a text in one of the ID3v2 encodings; only their ASCII
// values matter here. A frame may hold several texts, each ended by a zero; in
// UTF-16 with a byte-order mark each text has a mark of its own.
std::vector<std::uint32_t> CodeUnits(unsigned char encoding, std::string_view text) {
    std::vector<std::uint32_t> units;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    if (encoding == 0 || encoding == 3) {
        for (std::size_t i = 0; i < text.size(); ++i) units.push_back(byte(i));
    } else if (encoding == 1 || encoding == 2) {
        bool little = false, ordered = encoding == 2, startsText = true;
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            if (encoding == 1 && startsText) {
                startsText = false;
                if ((byte(i) == 0xFF && byte(i + 1) == 0xFE) || (byte(i) == 0xFE && byte(i + 1) == 0xFF)) {
                    little = byte(i) == 0xFF;
                    ordered = true;
                    continue;
                }
            }
            if (!ordered) return units;  // no mark: no way to tell the byte order
            units.push_back(little ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1));
            startsText = units.back() == 0;
        }
    }
    return units;
}

// Spaces, and the zero that ends an empty text before the next: the texts of a
// frame read as one, joined by spaces.
bool IsSpace(std::uint32_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0; }

// The ID3v1.1 track in the last 128 bytes, 0 when they hold none; nullopt when
// they can't be read.
std::optional<int> Id3v1Track(SongBytes& song) {
    const std::uint64_t size = song.Size();
    if (size < 2) return std::nullopt;  // the song shrank since its first read, or its size is unknown
    unsigned char tail[kV1Size];
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kV1Size));
    if (!song.ReadAt(size - tailSize, tailSize, tail)) return std::nullopt;
    return tailSize == kV1Size ? V1Track(tail) : 0;
}

}  // namespace

bool MemoryTagSource::ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) {
    if (offset > m_bytes.size() || count > m_bytes.size() - offset) return false;
    std::memcpy(into, m_bytes.data() + offset, count);
    return true;
}

int TrackFromText(unsigned char encoding, std::string_view text) {
    const std::vector<std::uint32_t> units = CodeUnits(encoding, text);
    std::size_t i = 0;
    while (i < units.size() && IsSpace(units[i])) ++i;
    if (i < units.size() && units[i] == '+') ++i;
    int value = 0;
    bool digits = false;
    for (; i < units.size() && units[i] >= '0' && units[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + static_cast<int>(units[i] - '0');
        if (value > kMostTrack) return 0;
    }
    return digits ? value : 0;
}

std::optional<std::size_t> TagSource::ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) {
    const std::uint64_t size = Size();
    if (offset >= size) return 0;
    const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - offset));
    if (!ReadAt(offset, held, into)) return std::nullopt;
    return held;
}

std::optional<int> TrackFromTags(TagSource& source) {
    SongBytes song(source);
    if (!song.Holds(2)) return std::nullopt;
    if (const int track = Id3v2Track(song)) return track;
    return Id3v1Track(song);
}
