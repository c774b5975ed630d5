#include "tools/Renamer.hpp"

#include <cctype>
#include <vector>

#include "album/TrackByte.hpp"
#include "album/PaddedNumber.hpp"
#include "album/PathUtil.hpp"
#include "os/FileOps.hpp"
#include "os/FolderSearch.hpp"
#include "os/MessageText.hpp"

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

const std::vector<FindEntry> kNoEntries;

}  // namespace

void RenameFolderTree(const std::string& pickedPath, MessageSink& messages) {
    const std::string root = DropLastCharacter(pickedPath);
    // Each listing is taken whole before any rename, so a renamed file is never met twice.
    for (const FindEntry& entry : FindFiles(root + "*").value_or(kNoEntries)) {
        if (!entry.isFolder) {
            if (PrefixTrackNumber(entry.name, root, messages) == kRenameStop) return;
            continue;
        }
        const std::string sub = root + entry.name + kSeparator;
        for (const FindEntry& e : FindFiles(sub + "*").value_or(kNoEntries)) {
            if (!e.isFolder) {
                if (PrefixTrackNumber(e.name, sub, messages) == kRenameStop) return;
                continue;
            }
            const std::string leaf = sub + e.name + kSeparator;
            for (const FindEntry& match : FindFiles(leaf + "*.mp3").value_or(kNoEntries))
                if (PrefixTrackNumber(match.name, leaf, messages) == kRenameStop) return;
        }
    }
}

int PrefixTrackNumber(const std::string& fileName, const std::string& folder, MessageSink& messages) {
    if (!IsSongFileName(fileName)) return kRenameGoOn;

    // The track is read (its message shown) before the name is looked at, as the
    // renamer always has.
    const int track = ReadTrackNumber(folder, fileName, 0, messages);
    const std::string oldPath = folder + fileName;
    const std::string newPath = folder + TrackPrefix(track) + fileName;
    if (BeginsWithTwoDigits(fileName)) return kRenameGoOn;
    if (RenameNoReplace(oldPath, newPath)) return kRenameGoOn;
    messages.Show(FormatMessageText("Can't rename %s\nRenaming stopped", oldPath));
    return kRenameStop;
}
