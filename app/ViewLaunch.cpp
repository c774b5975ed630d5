// The launch commands: MyList.m3u from the selected albums, then the player.

#include "app/MessageBoxes.hpp"
#include "app/TrackloomView.hpp"
#include "playlist/DefaultPlayerFolder.hpp"
#include "playlist/Launch.hpp"

void CTrackloomView::OnLaunchPlayer() { LaunchPlayer(0); }

void CTrackloomView::OnLaunchPlayerRandomize() { LaunchPlayer(1); }

void CTrackloomView::LaunchPlayer(int bShuffle) {
    MessageBoxes messages;
    // An empty result ends the command before a playlist is written.
    const std::optional<std::string> folder = LaunchPlayerFolder(m_strPlayerPath, messages);
    if (!folder) return;
    PrepareDefaultPlayerFolder(*folder, m_nPlayerId);  // the program's own folder only
    // Takes the rows selected in the list at this moment; the selection stored in the table is not
    // updated first.
    const auto playlist = WritePlaylist(m_table, m_listAlbums.GetSelItems(), bShuffle != 0, *folder, messages);
    if (playlist) StartPlayer(*folder, *playlist);
}

// The call inside needs its leading "::", since a plain StartPlayer would find this two-argument
// member and not compile.
void CTrackloomView::StartPlayer(const std::string& playerFolder, const std::string& playlistPath) {
    MessageBoxes messages;
    ::StartPlayer(m_nPlayerId, playerFolder, playlistPath, messages);
}
