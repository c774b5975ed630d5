/*
 * Settles which folder a player is started from and, when that is the program's own, puts a link
 * to the player bridge there under the player's program name. PlayersRunThroughTheBridge decides
 * whether an empty setting is replaced by OwnPlayerFolder or stands as written.
 * PrepareDefaultPlayerFolder leads the preparation: it compares the folder, looks for the bridge
 * and leaves the linking to PreparePlayerFolder.
 */
#include "playlist/DefaultPlayerFolder.hpp"

#include "album/PathUtil.hpp"
#include "os/OwnFolders.hpp"
#include "os/Separator.hpp"
#include "playlist/PlayerCommand.hpp"

namespace {

constexpr const char* kWindowsDefault = "c:/Program Files/MusicMatch/MusicMatch Jukebox/";

constexpr const char* kNoPlayerFolderText =
    "There is no player folder: no home folder was found to keep Trackloom's own in.\n"
    "Choose the player's folder with Options, Set Path to Music Player.";

// The part of `path` after its last separator.
std::string NameOf(const std::string& path) {
    const size_t end = path.find_last_of("\\/");
    return end == std::string::npos ? path : path.substr(end + 1);
}

// A link this program made: its target is a player bridge.
bool IsBridgeLink(const std::string& target) {
    // Only the last part of the target counts, so a link into an installation that has since moved
    // is still recognised.
    const std::string name = NameOf(target);
    return name == "player-bridge" || name == "player-bridge.sh";
}

}  // namespace

std::optional<std::string> OwnPlayerFolder() {
    if (!PlayersRunThroughTheBridge()) return std::nullopt;
    const std::optional<std::string> data = OwnDataFolder();
    if (!data) return std::nullopt;
    // The name is appended directly, so the data folder has to end in a separator.
    return *data + "player" + kSeparator;
}

std::string DefaultPlayerFolder() {
    if (!PlayersRunThroughTheBridge()) return kWindowsDefault;
    return OwnPlayerFolder().value_or(std::string());
}

std::string PlayerFolderOfSetting(const std::string& stored) {
    return stored.empty() && PlayersRunThroughTheBridge() ? DefaultPlayerFolder() : stored;
}

std::optional<std::string> LaunchPlayerFolder(const std::string& playerFolder, MessageSink& messages) {
    const std::string folder = PlayerFolderOfSetting(playerFolder);
    // Without the bridge an empty folder is a valid answer and is passed on; with it, empty means
    // that no data folder was found.
    if (!folder.empty() || !PlayersRunThroughTheBridge()) return folder;
    messages.Show(kNoPlayerFolderText);
    return std::nullopt;
}

std::vector<std::string> BridgeCandidates(const std::string& executable) {
    // For /usr/bin/trackloom the candidates are /usr/share/trackloom/player-bridge, then
    // /usr/bin/player-bridge.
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
    // No command for this player, or no bridge to link to, is still a success: the result speaks
    // for the folder alone.
    if (!command || !bridge) return true;
    std::string target;
    switch (InspectPath(command->program, &target)) {
        case PathKind::Missing:
            MakeSymbolicLink(*bridge, command->program);
            break;
        case PathKind::LinkLeadingNowhere:
            // The dead link has to go first, as a symbolic link cannot be made over an existing
            // name.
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
    // The texts must match exactly: the same folder without its final separator, or an empty
    // setting, is left alone.
    if (!own || playerFolder != *own) return;
    PreparePlayerFolder(playerFolder, playerId, FindPlayerBridge());
}
