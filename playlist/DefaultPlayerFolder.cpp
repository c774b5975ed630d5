#include "playlist/DefaultPlayerFolder.hpp"

#include "album/PathUtil.hpp"
#include "os/OwnFolders.hpp"
#include "os/Separator.hpp"
#include "playlist/PlayerCommand.hpp"

namespace {

constexpr const char* kWindowsDefault = "c:/Program Files/MusicMatch/MusicMatch Jukebox/";

// The part of `path` after its last separator.
std::string NameOf(const std::string& path) {
    const size_t end = path.find_last_of("\\/");
    return end == std::string::npos ? path : path.substr(end + 1);
}

// A link this program made: its target is a player bridge.
bool IsBridgeLink(const std::string& target) {
    const std::string name = NameOf(target);
    return name == "player-bridge" || name == "player-bridge.sh";
}

}  // namespace

std::optional<std::string> OwnPlayerFolder() {
    const std::optional<std::string> data = UserDataFolder();
    if (!data) return std::nullopt;
    return *data + kSeparator + "trackloom" + kSeparator + "player" + kSeparator;
}

std::string DefaultPlayerFolder() { return OwnPlayerFolder().value_or(kWindowsDefault); }

std::vector<std::string> BridgeCandidates(const std::string& executable) {
    const std::string folder = FolderOfPath(executable);
    const std::string prefix = FolderOfPath(folder);
    return {prefix + kSeparator + "share" + kSeparator + "trackloom" + kSeparator + "player-bridge",
            folder + kSeparator + "player-bridge"};
}

std::optional<std::string> FindPlayerBridge() {
    const std::optional<std::string> executable = ExecutablePath();
    if (!executable) return std::nullopt;
    for (const std::string& candidate : BridgeCandidates(*executable))
        if (IsRunnableFile(candidate)) return candidate;
    return std::nullopt;
}

bool PreparePlayerFolder(const std::string& folder, int playerId, const std::optional<std::string>& bridge) {
    if (!MakeFolderPath(folder)) return false;
    const std::optional<PlayerCommand> command = FormPlayerCommand(playerId, folder, "");
    if (!command || !bridge) return true;
    std::string target;
    switch (InspectPath(command->program, &target)) {
        case PathKind::Missing:
            MakeSymbolicLink(*bridge, command->program);
            break;
        case PathKind::LinkLeadingNowhere:
            if (IsBridgeLink(target) && RemoveSymbolicLink(command->program))
                MakeSymbolicLink(*bridge, command->program);
            break;
        case PathKind::LinkTo:
        case PathKind::Other:
            break;
    }
    return true;
}

void PrepareDefaultPlayerFolder(const std::string& playerFolder, int playerId) {
    const std::optional<std::string> own = OwnPlayerFolder();
    if (!own || playerFolder != *own) return;
    PreparePlayerFolder(playerFolder, playerId, FindPlayerBridge());
}
