// Feeds arbitrary bytes to the track reader as a song file's bytes, and checks
// that it asks for no byte outside them, gives a track it may give, and gives
// the same track whether its size or a short read tells where the bytes end.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "album/TrackTag.hpp"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// With `shortReads`, a read tells where the bytes end by coming back short, as
// a file's does; without, only the size tells it.
class CheckedSource : public TagSource {
public:
    CheckedSource(std::string_view bytes, bool shortReads)
        : m_memory(bytes), m_size(bytes.size()), m_shortReads(shortReads) {}
    std::uint64_t Size() override { return m_size; }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        Check(count > 0 && offset <= m_size && count <= m_size - offset);
        return m_memory.ReadAt(offset, count, into);
    }
    std::optional<std::size_t> ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        if (!m_shortReads) return TagSource::ReadUpTo(offset, count, into);
        Check(count > 0);
        const std::size_t held = offset >= m_size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
        if (held > 0) m_memory.ReadAt(offset, held, into);
        return held;
    }

private:
    MemoryTagSource m_memory;
    std::uint64_t m_size;
    bool m_shortReads;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckedSource source(bytes, false);
    const std::optional<int> track = TrackFromTags(source);
    // Whether the size or a short read tells the end, the track is the same.
    CheckedSource shortReading(bytes, true);
    Check(TrackFromTags(shortReading) == track);
    Check(track.has_value() == (size >= 2));
    Check(!track || (*track >= 0 && *track <= 255));
    const bool startsWithId3v2 = bytes.substr(0, 3) == "ID3";
    const bool endsWithV11Track = size >= 128 && bytes.substr(size - 128, 3) == "TAG" && data[size - 3] == 0 &&
                                  data[size - 2] != 0;
    // A file that starts with no ID3v2 tag gives its ID3v1.1 track, else none;
    // one that does may give its ID3v2 track instead, but never none where an
    // ID3v1.1 track stands at its end.
    if (!startsWithId3v2)
        Check(!track || *track == (endsWithV11Track ? data[size - 2] : 0));
    else if (endsWithV11Track)
        Check(track && *track != 0);
    return 0;
}
