// The launch commands: MyList.m3u from the selected albums, then the player.

#include <new>
#include <numeric>

#include "album/AlbumOrder.hpp"
#include "app/TrackloomView.hpp"
#include "playlist/PlayerCommand.hpp"
#include "playlist/Shuffle.hpp"
#include "winsys/MessageText.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/Process.hpp"
#include "winsys/Random.hpp"
#include "winsys/TextFile.hpp"

namespace {

constexpr const char* kPlaylistName = "MyList.m3u";

// Each entry's path, a line end and an empty line, CR LF on disk.
std::string PlaylistBytes(const std::vector<std::string>& entries, const std::vector<int>& order) {
    // The 4 added to each size is the CR LF pair twice, so the reserve is exact when `order` names
    // each entry once: paths of 10 and 20 bytes give 38.
    size_t size = 0;
    for (const std::string& e : entries) size += e.size() + 4;
    std::string bytes;
    bytes.reserve(size);
    for (int i : order) {
        bytes += entries[i];
        bytes += "\r\n\r\n";
    }
    return bytes;
}

}  // namespace

void CTrackloomView::OnLaunchPlayer() { LaunchPlayer(0); }

void CTrackloomView::OnLaunchPlayerRandomize() { LaunchPlayer(1); }

// Opens the file, collects the songs, fixes their order, writes, then hands over to StartPlayer. A
// failed step shows its message and returns, so no player is started on an incomplete playlist.
void CTrackloomView::LaunchPlayer(int bShuffle) {
    SeedShuffle(ClockSeconds());
    const std::vector<int> rows = m_listAlbums.GetSelItems();
    const std::string playlistPath = m_strPlayerPath + kPlaylistName;

    OutputFile file;
    if (!file.Open(playlistPath)) {
        AfxMessageBox(FormatMessageText("Can't open %s for write", playlistPath));
        return;
    }

    std::string bytes;
    try {
        std::vector<std::string> entries;
        for (int row : rows) {
            CAlbum& album = m_albums[g_albumOrder[row].nAlbum];
            // Flags are looked up by position, so j must advance for disabled songs too, in step
            // with GetNextSong.
            int j = 0;
            for (const std::string* song = album.GetFirstSong(); song; song = album.GetNextSong(), ++j)
                if (IsSongEnabled(album.GetSongFlags(j))) entries.push_back(album.m_pszPath + *song);
        }
        // Empty when no row is selected, and also when the selected albums have every song
        // disabled.
        if (entries.empty()) {
            file.Close();
            AfxMessageBox("Please select some music from the list first");
            return;
        }
        std::vector<int> order;
        if (bShuffle) {
            order = ShuffleOrder(static_cast<int>(entries.size()), NextRandom);
        } else {
            order.resize(entries.size());
            std::iota(order.begin(), order.end(), 0);
        }
        bytes = PlaylistBytes(entries, order);
    } catch (const std::bad_alloc&) {
        file.Close();
        AfxMessageBox("Can't allocate memory for random list");
        return;
    }

    // The result of Write is held rather than tested at once so that Close runs in either case;
    // standing first in the ||, it is not short-circuited.
    const bool written = file.Write(bytes);
    if (!file.Close() || !written) {
        AfxMessageBox(FormatMessageText("Can't write %s", playlistPath));
        return;
    }
    StartPlayer(playlistPath);
}

void CTrackloomView::StartPlayer(const std::string& playlistPath) {
    const std::optional<PlayerCommand> command = FormPlayerCommand(m_nPlayerId, m_strPlayerPath, playlistPath);
    if (!command) {
        AfxMessageBox("Unsupported Player");
        return;
    }
    // A successful start ends the program here, so the message below is for a failed one.
    if (StartDetached(command->program, PosixArgumentVector(*command))) ExitProcessNow();
    AfxMessageBox("Sorry.  Could not start Player");
}
