/*
 * Turns a song file into a track number in two stages. Both ReadTrackTags overloads open a
 * TrackFile and share one helper, which feeds the file to the tag parser through an adapter and
 * returns a status with the track. ReadTrackNumber then shows a message for a failure and puts the
 * default where no track came back.
 */
#include "album/TrackNumber.hpp"

#include "album/TrackTag.hpp"
#include "os/MessageText.hpp"
#include "os/TrackFile.hpp"

namespace {

class FileTagSource : public TagSource {
public:
    explicit FileTagSource(const TrackFile& file) : m_file(file) {}
    std::uint64_t Size() override { return m_file.Size(); }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        return m_file.ReadAt(offset, count, into);
    }
    // The file tells where it ends by a short read: its size need not be asked first.
    std::optional<std::size_t> ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        return m_file.ReadUpTo(offset, count, into);
    }

private:
    // Borrowed, not owned: the file must outlive this source.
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

namespace {

TrackTagsRead ReadTrackTagsOf(const TrackFile& file) {
    if (file.status() == TrackFile::OpenFailed) return {TrackTagsRead::OpenFailed, 0};
    // Checked before any read, so a pipe or device can't block the scan.
    if (file.status() == TrackFile::NotRegular) return {TrackTagsRead::ReadFailed, 0};
    FileTagSource source(file);
    const std::optional<int> track = TrackFromTags(source);
    // No value means fewer than two bytes or an unreadable tail; a readable song without a track
    // gives 0 instead.
    if (!track) return {TrackTagsRead::ReadFailed, 0};
    // The cast loses nothing: a text track above 255 is already turned into 0, and an ID3v1 track
    // is a single byte.
    return {TrackTagsRead::Ok, static_cast<unsigned char>(*track)};
}

}  // namespace

// The temporary TrackFile lives until the full expression ends, so it outlasts the read.
TrackTagsRead ReadTrackTags(const std::string& path) { return ReadTrackTagsOf(TrackFile(path)); }

TrackTagsRead ReadTrackTags(const ListedFolder& folder, const std::string& name, bool listedAsFile) {
    return ReadTrackTagsOf(TrackFile(folder, name, listedAsFile));
}

int TrackOrDefault(const TrackTagsRead& result, int defaultTrack) {
    // A file read well but holding no track takes the default too, though without a message.
    return result.status == TrackTagsRead::Ok && result.track != 0 ? result.track : defaultTrack;
}

int ReadTrackNumber(const std::string& folder, const std::string& fileName, int defaultTrack,
                    MessageSink& messages) {
    const std::string path = TrackFilePath(folder, fileName);
    const TrackTagsRead result = ReadTrackTags(path);
    if (const auto message = TrackReadMessage(result, path)) messages.Show(*message);
    return TrackOrDefault(result, defaultTrack);
}

std::optional<std::string> TrackReadMessage(const TrackTagsRead& result, const std::string& path) {
    switch (result.status) {
        case TrackTagsRead::OpenFailed: return FormatMessageText("Can't open %s", path);
        case TrackTagsRead::ReadFailed: return std::string("Can't read 2nd last byte");
        case TrackTagsRead::Ok: break;
    }
    return std::nullopt;
}
