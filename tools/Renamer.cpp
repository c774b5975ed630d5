#include "tools/Renamer.hpp"

#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include "album/PaddedNumber.hpp"
#include "album/PathUtil.hpp"
#include "album/TrackNumber.hpp"
#include "os/FileOps.hpp"
#include "os/FolderSearch.hpp"
#include "os/MessageText.hpp"
#include "os/OpenFolder.hpp"
#include "tools/RenamedSongs.hpp"

namespace {

bool BeginsWithTwoDigits(const std::string& name) {
    return name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1]));
}

// "07_" for 7; a track of three digits keeps them all.
std::string TrackPrefix(int track) {
    std::string prefix;
    AppendPadded(prefix, track, 2);
    return prefix + "_";
}

// Folders of the last level offer only the entries this pattern matches, folders included.
constexpr const char* kLastLevelPattern = "*.mp3";
constexpr int kLastLevel = 2;

// One run over the picked folder. Each folder is opened through the one above it
// and listed whole before any of its entries is renamed, so a renamed file is never
// met twice; paths in messages are the picked path and the names below it.
class TreeRenamer {
public:
    TreeRenamer(OpenFolder root, MessageSink& messages) : m_root(std::move(root)), m_messages(messages) {
        m_visited.insert(m_root.RealPath());
    }

    void Walk(const std::string& rootPath) { WalkFolder(m_root, rootPath, 0); }
    const RenamedSongs& Renamed() const { return m_renamed; }

private:
    bool WalkFolder(const OpenFolder& folder, const std::string& path, int level);
    std::optional<OpenFolder> Enter(const OpenFolder& parent, const std::string& name);
    bool PrefixTrackNumber(const OpenFolder& folder, const std::string& path, const std::string& name);

    OpenFolder m_root;
    MessageSink& m_messages;
    std::set<std::string> m_visited;  // real paths: a link loop, or two links to one folder, walk it once
    RenamedSongs m_renamed;
};

// False when a rename failed and the walk stopped.
bool TreeRenamer::WalkFolder(const OpenFolder& folder, const std::string& path, int level) {
    const std::optional<std::vector<FindEntry>> entries = folder.List();
    if (!entries) return true;  // a folder that can't be listed is skipped
    for (const FindEntry& entry : *entries) {
        if (level == kLastLevel) {
            if (NameMatches(kLastLevelPattern, entry.name) && !PrefixTrackNumber(folder, path, entry.name))
                return false;
        } else if (!entry.isFolder) {
            if (!PrefixTrackNumber(folder, path, entry.name)) return false;
        } else if (std::optional<OpenFolder> sub = Enter(folder, entry.name)) {
            if (!WalkFolder(*sub, path + entry.name + kSeparator, level + 1)) return false;
        }
    }
    return true;
}

// The sub-folder, where it lies inside the picked folder and has not been walked yet.
std::optional<OpenFolder> TreeRenamer::Enter(const OpenFolder& parent, const std::string& name) {
    std::optional<OpenFolder> sub = parent.OpenSub(name);
    if (!sub || !m_root.Holds(*sub) || !m_visited.insert(sub->RealPath()).second) return std::nullopt;
    return sub;
}

// Gives the song `name` its track prefix, unless its name begins with two digits
// already. False when the rename failed.
bool TreeRenamer::PrefixTrackNumber(const OpenFolder& folder, const std::string& path, const std::string& name) {
    if (!IsSongFileName(name)) return true;
    // The track is read (its message shown) before the name is looked at, as the
    // renamer always has.
    const int track = ReadTrackNumber(path, name, 0, m_messages);
    if (BeginsWithTwoDigits(name)) return true;
    const std::string newName = TrackPrefix(track) + name;
    if (RenameNoReplaceIn(folder, name, newName)) {
        m_renamed.Add(folder.RealPath(), name, newName);
        return true;
    }
    m_messages.Show(FormatMessageText("Can't rename %s\nRenaming stopped", path + name));
    return false;
}

}  // namespace

void RenameFolderTree(const std::string& pickedPath, AlbumTable& table, MessageSink& messages) {
    const std::string root = DropLastCharacter(pickedPath);
    std::optional<OpenFolder> folder = OpenFolder::Open(root.empty() ? "." : root);
    if (!folder) return;
    TreeRenamer renamer(std::move(*folder), messages);
    renamer.Walk(root);
    // Also after a stop: the files renamed until then keep their new names.
    renamer.Renamed().ApplyTo(table);
}
