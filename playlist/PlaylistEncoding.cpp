#include "playlist/PlaylistEncoding.hpp"

#include <algorithm>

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

std::string Joined(const std::vector<std::string>& entries, const std::vector<int>& order, std::string_view start) {
    size_t size = start.size();
    for (int i : order) size += entries[i].size() + kEntryEnd.size();
    std::string bytes;
    bytes.reserve(size);
    bytes += start;
    for (int i : order) {
        bytes += entries[i];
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

std::string PlaylistBytes(const std::vector<std::string>& entries, const std::vector<int>& order,
                          const PlaylistNameForms& forms) {
    // Every players' code page holds ASCII as it is: a short ASCII path needs no conversion.
    const auto asItIs = [](const std::string& path) {
        return path.size() <= kPlayerMaxPath && AsciiPrefixLength(path) == path.size();
    };
    if (std::all_of(entries.begin(), entries.end(), asItIs)) return Joined(entries, order, {});
    std::vector<std::string> inCodePage = entries;
    for (int i : order) {
        if (asItIs(entries[i])) continue;
        std::optional<std::string> entry = PlaylistEntryInCodePage(entries[i], forms);
        if (!entry) return Joined(entries, order, kUtf8ByteOrderMark);
        inCodePage[i] = std::move(*entry);
    }
    return Joined(inCodePage, order, {});
}
