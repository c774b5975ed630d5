// Feeds arbitrary bytes to the track reader as a song file's bytes, and checks
// that it asks for no byte outside them and gives a track it may give.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "album/TrackTag.hpp"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

class CheckedSource : public TagSource {
public:
    explicit CheckedSource(std::string_view bytes) : m_memory(bytes), m_size(bytes.size()) {}
    std::uint64_t Size() const override { return m_size; }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        Check(count > 0 && offset <= m_size && count <= m_size - offset);
        return m_memory.ReadAt(offset, count, into);
    }

private:
    MemoryTagSource m_memory;
    std::uint64_t m_size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckedSource source(bytes);
    const std::optional<int> track = TrackFromTags(source);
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
