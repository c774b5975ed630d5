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

// Asks for the memory at `address` ahead of its use: a shuffled playlist takes
// its entries, and their folders and names, from all over the table.
void Prefetch(const void* address) { __builtin_prefetch(address); }

// The entries in `order`, each followed by the entry end; `replaced[i]`, where
// there is one, in place of entry i.
std::string Joined(const std::vector<PlaylistEntryParts>& entries, const std::vector<int>& order,
                   std::string_view start, const std::vector<std::optional<std::string>>& replaced = {}) {
    const auto isReplaced = [&](int i) { return static_cast<size_t>(i) < replaced.size() && replaced[i]; };
    // Room for every entry, counted in the table's order (the play order would
    // visit them at random); an order that leaves some out needs less.
    size_t size = start.size();
    for (size_t i = 0; i < entries.size(); ++i)
        size += (isReplaced(static_cast<int>(i)) ? replaced[i]->size() : PathSize(entries[i])) + kEntryEnd.size();
    std::string bytes;
    bytes.reserve(size);
    bytes += start;
    constexpr size_t kAhead = 8;  // entries asked for ahead: their parts, then the parts' bytes
    for (size_t k = 0; k < order.size(); ++k) {
        if (k + 2 * kAhead < order.size()) Prefetch(&entries[order[k + 2 * kAhead]]);
        if (k + kAhead < order.size()) {
            const PlaylistEntryParts& ahead = entries[order[k + kAhead]];
            Prefetch(ahead.folder.data());
            Prefetch(ahead.name.data());
        }
        const int i = order[k];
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
