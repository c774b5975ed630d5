#include "album/TrackNumber.hpp"

#include "album/TrackTag.hpp"
#include "os/MessageText.hpp"
#include "os/TrackFile.hpp"

namespace {

class FileTagSource : public TagSource {
public:
    explicit FileTagSource(const TrackFile& file) : m_file(file) {}
    std::uint64_t Size() const override { return m_file.Size(); }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        return m_file.ReadAt(offset, count, into);
    }

private:
    const TrackFile& m_file;
};

}  // namespace

void AppendTrackFilePath(std::string& out, std::string_view folder, std::string_view name) {
    out.append(folder).append("/").append(name);
}

std::string TrackFilePath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    AppendTrackFilePath(path, folder, name);
    return path;
}

TrackByteResult ReadTrackByte(const std::string& path) {
    const TrackFile file(path);
    if (file.status() == TrackFile::OpenFailed) return {TrackByteResult::OpenFailed, 0};
    if (file.status() == TrackFile::NotRegular) return {TrackByteResult::ReadFailed, 0};
    FileTagSource source(file);
    const std::optional<int> track = TrackFromTags(source);
    if (!track) return {TrackByteResult::ReadFailed, 0};
    return {TrackByteResult::Ok, static_cast<unsigned char>(*track)};
}

int TrackFromByte(const TrackByteResult& result, int defaultTrack) {
    return result.status == TrackByteResult::Ok && result.byte != 0 ? result.byte : defaultTrack;
}

int ReadTrackNumber(const std::string& folder, const std::string& fileName, int defaultTrack,
                    MessageSink& messages) {
    const std::string path = TrackFilePath(folder, fileName);
    const TrackByteResult result = ReadTrackByte(path);
    if (const auto message = TrackReadMessage(result, path)) messages.Show(*message);
    return TrackFromByte(result, defaultTrack);
}

std::optional<std::string> TrackReadMessage(const TrackByteResult& result, const std::string& path) {
    switch (result.status) {
        case TrackByteResult::OpenFailed: return FormatMessageText("Can't open %s", path);
        case TrackByteResult::ReadFailed: return std::string("Can't read 2nd last byte");
        case TrackByteResult::Ok: break;
    }
    return std::nullopt;
}
