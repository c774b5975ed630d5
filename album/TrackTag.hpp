#pragma once
// The track number a song file's tags give, read through a small "bytes at an
// offset" interface so that the same code reads files and bytes in memory.
//
// 1. An ID3v2.2, 2.3 or 2.4 tag at the start: the leading number of its track
//    frame, when that is 1 to 255. The first block of the file is read, then
//    only frame headers as the walk goes past frames it skips; a frame body is
//    read only for the track frame (and, in an unsynchronised 2.2/2.3 tag, where
//    the sizes count the decoded bytes, every byte up to it). Taggers update
//    this tag and leave an old ID3v1 tag behind, so it comes first.
// 2. Else an ID3v1.1 tag in the last 128 bytes ("TAG", byte 125 zero, byte 126
//    the track): one read at the end, none where the first block holds it.
// 3. Else no track.
// A broken tag gives no track of its own. No read goes past the end of the source, and
// the walk only moves forward. The source's size is asked only where no read
// has shown it (a short read shows where the source ends) and the walk needs it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class TagSource {
public:
    virtual ~TagSource() = default;
    // The size may cost a call of its own (a file's): the reader asks it only
    // where its reads have not told it already.
    virtual std::uint64_t Size() = 0;
    // Fills `into` with the `count` bytes at `offset`; false unless all of them
    // were read. Callers ask only for bytes within Size().
    virtual bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) = 0;
    // Fills `into` with up to `count` bytes at `offset` and returns how many:
    // fewer only where the source ends first. Nothing when the read fails. By
    // default Size() tells how many there are, and ReadAt reads them.
    virtual std::optional<std::size_t> ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into);
};

// Bytes held in memory as a TagSource.
class MemoryTagSource : public TagSource {
public:
    explicit MemoryTagSource(std::string_view bytes) : m_bytes(bytes) {}
    std::uint64_t Size() override { return m_bytes.size(); }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override;

private:
    std::string_view m_bytes;
};

// The track, 0 (none) or 1 to 255; nullopt when no byte stands at size - 2 (the
// source is shorter than two bytes) or, where the ID3v2 tag gives no track, the
// end of the source cannot be read.
std::optional<int> TrackFromTags(TagSource& source);

// The leading number of a track text ("7/12" and " 07" give 7) as a track:
// 1 to 255, else 0. `encoding` is the ID3v2 text encoding byte (0 ISO-8859-1,
// 1 UTF-16 with byte-order mark, 2 UTF-16BE, 3 UTF-8).
int TrackFromText(unsigned char encoding, std::string_view text);
