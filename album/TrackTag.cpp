#include "album/TrackTag.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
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

// The bytes of a tag after its header, read forward only.
class TagBytes {
public:
    virtual ~TagBytes() = default;
    // The next `count` bytes; false when they are not all in the tag.
    virtual bool Read(std::size_t count, unsigned char* into) = 0;
    // Passes over the next `count` bytes; false when they are not all in the tag.
    virtual bool Skip(std::uint64_t count) = 0;
    // How many bytes may still follow (no fewer than there are).
    virtual std::uint64_t Left() const = 0;
};

// The stored bytes of the source from an offset up to an end, read a block at
// a time: a skipped stretch costs no read, the next header one block.
class StoredBytes : public TagBytes {
public:
    StoredBytes(TagSource& source, std::uint64_t end) : m_source(source), m_end(end) {}
    void EndAt(std::uint64_t end) { m_end = std::min(m_end, end); }

    bool Read(std::size_t count, unsigned char* into) override {
        if (count > Left()) return false;
        if (m_pos < m_blockAt || m_pos + count > m_blockAt + m_block.size()) {
            if (count > kBlock) return m_source.ReadAt(m_pos, count, into) && Skip(count);
            m_block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, Left())));
            if (!m_source.ReadAt(m_pos, m_block.size(), m_block.data())) {
                m_block.clear();
                return false;
            }
            m_blockAt = m_pos;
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

private:
    TagSource& m_source;
    std::uint64_t m_end;
    std::uint64_t m_pos = 0;
    std::vector<unsigned char> m_block;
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
        if (std::memcmp(header, trackId, frame.idSize) == 0) return TrackOfFrame(tag, version, header, size, tagUnsynced);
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

int Id3v2Track(TagSource& source) {
    StoredBytes stored(source, source.Size());
    unsigned char header[kHeaderSize];
    if (source.Size() < kHeaderSize || !stored.Read(kHeaderSize, header)) return 0;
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

// The source with its first block kept from the first read within it: the
// ID3v2 header and most tags' track frame, and in a file no longer than a block
// the ID3v1 tag too, come from that one read.
class FirstBlockKept : public TagSource {
public:
    explicit FirstBlockKept(TagSource& source)
        : m_source(source), m_blockSize(static_cast<std::size_t>(std::min<std::uint64_t>(source.Size(), kBlock))) {}
    std::uint64_t Size() const override { return m_source.Size(); }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        if (offset > m_blockSize || count > m_blockSize - offset) return m_source.ReadAt(offset, count, into);
        if (m_state == State::NotRead) {
            m_block.resize(m_blockSize);
            m_state = m_source.ReadAt(0, m_blockSize, m_block.data()) ? State::Held : State::Failed;
        }
        if (m_state == State::Failed) return false;  // asked once: a failing disk is not asked again
        std::memcpy(into, m_block.data() + offset, count);
        return true;
    }

private:
    enum class State { NotRead, Held, Failed };
    TagSource& m_source;
    const std::size_t m_blockSize;
    std::vector<unsigned char> m_block;
    State m_state = State::NotRead;
};

// The ID3v1.1 track in the last 128 bytes, 0 when they hold none; nullopt when
// they can't be read.
std::optional<int> Id3v1Track(TagSource& source) {
    const std::uint64_t size = source.Size();
    unsigned char tail[kV1Size];
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kV1Size));
    if (!source.ReadAt(size - tailSize, tailSize, tail)) return std::nullopt;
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

std::optional<int> TrackFromTags(TagSource& source) {
    if (source.Size() < 2) return std::nullopt;
    FirstBlockKept file(source);
    if (const int track = Id3v2Track(file)) return track;
    return Id3v1Track(file);
}
