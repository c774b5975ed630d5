/*
 * Turns the chosen album rows into a playlist file and starts a player on it. WritePlaylist opens
 * the file, collects the enabled songs, encodes them in play order and returns the path it wrote,
 * which is what StartPlayer takes as its playlist. A step that fails shows a message and ends the
 * work there. Once a player has started, this program exits.
 */
#include "playlist/Launch.hpp"

#include <new>
#include <numeric>

#include "album/AlbumOrder.hpp"
#include "album/PathUtil.hpp"
#include "os/MessageText.hpp"
#include "os/OwnFolders.hpp"
#include "os/Process.hpp"
#include "os/Random.hpp"
#include "os/TextFile.hpp"
#include "playlist/PlayerCommand.hpp"
#include "playlist/PlaylistEncoding.hpp"
#include "playlist/Shuffle.hpp"

std::vector<PlaylistEntryParts> PlaylistEntryPartsOf(const AlbumTable& table, const std::vector<int>& rows) {
    std::vector<PlaylistEntryParts> entries;
    // Rows are not indices into m_albums; SlotsOfRows gives those.
    for (int slot : SlotsOfRows(rows)) {
        const CAlbum& album = table.m_albums[slot];
        // A line break in the folder path would be in every entry of the album, so the whole album
        // is skipped; one in a song's name drops that song alone.
        if (HasLineBreak(album.m_pszPath)) continue;
        for (int j = 0; j < album.m_nSongs; ++j)
            if (IsSongEnabled(album.GetSongFlags(j)) && !HasLineBreak(*album.GetSongName(j)))
                entries.push_back({album.m_pszPath, *album.GetSongName(j)});
    }
    return entries;
}

std::vector<std::string> PlaylistEntries(const AlbumTable& table, const std::vector<int>& rows) {
    std::vector<std::string> entries;
    for (const PlaylistEntryParts& entry : PlaylistEntryPartsOf(table, rows)) {
        // Folder and name are joined as they are, so the folder must bring its own final
        // separator.
        std::string& path = entries.emplace_back(entry.folder);
        path += entry.name;
    }
    return entries;
}

std::vector<int> PlayOrder(int count, bool shuffle) {
    if (shuffle) return ShuffleOrder(count, NextRandom);
    // Without shuffle the order is the list's own: a count of 3 gives 0, 1, 2.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

namespace {

// Opens the playlist in the player folder or, where that folder refuses it for
// want of permission (Program Files, a read-only volume, a link not followed), in
// the user's own folder, made when needed. Returns the path opened; nothing when
// neither opens, after the message naming the player folder's playlist.
std::optional<std::string> OpenPlaylist(OutputFile& file, const std::string& playerFolder, MessageSink& messages) {
    const std::string playlistPath = playerFolder + kPlaylistName;
    if (file.Open(playlistPath)) return playlistPath;
    if (file.PermissionRefused()) {
        const std::optional<std::string> own = OwnDataFolder();
        if (own && MakeFolderPath(*own) && file.Open(*own + kPlaylistName)) return *own + kPlaylistName;
    }
    messages.Show(FormatMessageText("Can't open %s for write", playlistPath));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WritePlaylist(const AlbumTable& table, const std::vector<int>& rows, bool shuffle,
                                         const std::string& playerFolder, MessageSink& messages) {
    // Seeding has to come before PlayOrder shuffles; it is done even when no shuffle is asked for.
    SeedShuffle(ClockSeconds());
    OutputFile file;
    const std::optional<std::string> opened = OpenPlaylist(file, playerFolder, messages);
    if (!opened) return std::nullopt;
    // This may be the playlist in the user's own folder, so the message about a failed write and
    // the result name the file really opened.
    const std::string& playlistPath = *opened;

    std::string bytes;
    try {
        const std::vector<PlaylistEntryParts> entries = PlaylistEntryPartsOf(table, rows);
        if (entries.empty()) {
            // Closed before the message, so the file is not held open while the message shows.
            file.Close();
            messages.Show("Please select some music from the list first");
            return std::nullopt;
        }
        // The list is built whole in memory before the first write, so running out of memory here
        // leaves no half-written list.
        bytes = PlaylistBytes(entries, PlayOrder(static_cast<int>(entries.size()), shuffle));
    } catch (const std::bad_alloc&) {
        file.Close();
        messages.Show("Can't allocate memory for random list");
        return std::nullopt;
    }

    const bool written = file.Write(bytes);
    // Close stands first in the condition so that it runs after a failed write too; its own
    // failure also counts as a failed write.
    if (!file.Close() || !written) {
        messages.Show(FormatMessageText("Can't write %s", playlistPath));
        return std::nullopt;
    }
    return playlistPath;
}

void StartPlayer(int playerId, const std::string& playerFolder, const std::string& playlistPath,
                 MessageSink& messages) {
    const std::optional<PlayerCommand> command = FormPlayerCommand(playerId, playerFolder, playlistPath);
    if (!command) {
        messages.Show("Unsupported Player");
        return;
    }
    // The arguments go along in two forms, as a vector and as one joined line. ExitProcessNow must
    // not return, or the message below would follow a successful start.
    if (StartDetached(command->program, PosixArgumentVector(*command), JoinCommandLine(command->args)))
        ExitProcessNow();
    messages.Show("Sorry.  Could not start Player");
}
