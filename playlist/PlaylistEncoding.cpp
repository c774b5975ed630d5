#include "playlist/PlaylistEncoding.hpp"

#include "os/CodePage.hpp"
#include "os/WideText.hpp"
#include "os/ShortPath.hpp"

namespace {

class SystemForms final : public PlaylistNameForms {
public:
    std::optional<std::string> InCodePage(const std::string& path) const override { return Utf8ToCodePage(path); }
    std::optional<std::string> ShortPath(const std::string& path) const override { return ShortPathOf(path); }
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEntryEnd = "\r\n\r\n";

size_t PathSize(const PlaylistEntryParts& entry) { return entry.folder.size() + entry.name.size(); }

// The entries in `order`, each followed by the entry end; `replaced[i]`, where
// there is one, in place of entry i.
std::string Joined(const std::vector<PlaylistEntryParts>& entries, const std::vector<int>& order,
                   std::string_view start, const std::vector<std::optional<std::string>>& replaced = {}) {
    const auto isReplaced = [&](int i) { return static_cast<size_t>(i) < replaced.size() && replaced[i]; };
    size_t size = start.size();
    for (int i : order) size += (isReplaced(i) ? replaced[i]->size() : PathSize(entries[i])) + kEntryEnd.size();
    std::string bytes;
    bytes.reserve(size);
    bytes += start;
    for (int i : order) {
        if (isReplaced(i)) {
            bytes += *replaced[i];
        } else {
            bytes += entries[i].folder;
            bytes += entries[i].name;
        }
        bytes += kEntryEnd;
    }
    return bytes;
}

}  // namespace

const PlaylistNameForms& SystemPlaylistNameForms() {
    static const SystemForms forms;
    return forms;
}

std::optional<std::string> PlaylistEntryInCodePage(const std::string& path, const PlaylistNameForms& forms) {
    std::optional<std::string> exact = forms.InCodePage(path);
    if (exact && exact->size() <= kPlayerMaxPath) return exact;
    const std::optional<std::string> shortPath = forms.ShortPath(path);
    std::optional<std::string> shortExact = shortPath ? forms.InCodePage(*shortPath) : std::nullopt;
    if (shortExact && (!exact || shortExact->size() < exact->size())) return shortExact;
    return exact;
}

std::string PlaylistBytes(const std::vector<PlaylistEntryParts>& entries, const std::vector<int>& order,
                          const PlaylistNameForms& forms) {
    // Every players' code page holds ASCII as it is: a short ASCII path needs no conversion.
    const auto asItIs = [](const PlaylistEntryParts& entry) {
        return PathSize(entry) <= kPlayerMaxPath && AsciiPrefixLength(entry.folder) == entry.folder.size() &&
               AsciiPrefixLength(entry.name) == entry.name.size();
    };
    // Only the entries that need it are converted; the rest are written as they are.
    std::vector<std::optional<std::string>> replaced;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (asItIs(entries[i])) continue;
        std::string path(entries[i].folder);
        path += entries[i].name;
        std::optional<std::string> entry = PlaylistEntryInCodePage(path, forms);
        if (!entry) return Joined(entries, order, kUtf8ByteOrderMark);
        if (replaced.empty()) replaced.resize(entries.size());
        replaced[i] = std::move(entry);
    }
    return Joined(entries, order, {}, replaced);
}

std::string PlaylistBytes(const std::vector<std::string>& entries, const std::vector<int>& order,
                          const PlaylistNameForms& forms) {
    std::vector<PlaylistEntryParts> parts;
    parts.reserve(entries.size());
    for (const std::string& entry : entries) parts.push_back({{}, entry});
    return PlaylistBytes(parts, order, forms);
}
