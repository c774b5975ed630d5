#include "app/PlayCommand.hpp"

#include <cstdio>

#include "app/TrackloomView.hpp"
#include "os/Console.hpp"
#include "os/Notification.hpp"
#include "os/Process.hpp"
#include "playlist/DefaultPlayerFolder.hpp"
#include "playlist/Launch.hpp"
#include "playlist/StoredSelection.hpp"
#include "selection/SelectionFiles.hpp"
#include "winsys/WinApp.hpp"

namespace {

// Every message on a line of standard error, as the window would show it, and
// on the desktop too where standard error reaches no one.
class ErrorLines : public MessageSink {
public:
    void Show(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        if (!m_terminal) ShowDesktopNotice(text);
    }

private:
    bool m_terminal = ErrorGoesToTerminal();
};

// The selection file named, else Last Config; empty when there is none.
std::string SelectionFileOf(const CommandRequest& request, CWinApp& app) {
    if (!request.file.empty()) return AbsolutePath(request.file);
    const std::string last = app.GetProfileString(kProfileSection, "Last Config", "#");
    return !last.empty() && last[0] == '#' ? std::string() : last;
}

PlayOrderKind OrderOf(const CommandRequest& request) {
    switch (request.order) {
        case CommandRequest::ShuffleSongs: return PlayOrderKind::ShuffleSongs;
        case CommandRequest::ShuffleAlbums: return PlayOrderKind::ShuffleAlbums;
        case CommandRequest::ListOrder: break;
    }
    return PlayOrderKind::List;
}

// Standard output is in text mode: each line ends as the system's lines end.
int Print(const AlbumTable& table, PlayOrderKind order, MessageSink& messages) {
    UseParentConsoleForOutput();
    const auto entries = EntriesToPlay(table, order, messages);
    if (!entries) return 1;
    std::fputs(EntryLines(*entries, "\n").c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// As the window's Launch: the player folder, MyList.m3u of the rows, the player.
int Play(const AlbumTable& table, PlayOrderKind order, CWinApp& app, MessageSink& messages) {
    const std::string setting = app.GetProfileString(kProfileSection, "MM_Path", DefaultPlayerFolder());
    const int playerId = app.GetProfileInt(kProfileSection, "Player_id", 1);
    const std::optional<std::string> folder = LaunchPlayerFolder(PlayerFolderOfSetting(setting), messages);
    if (!folder) return 1;
    PrepareDefaultPlayerFolder(*folder, playerId);
    const std::vector<int> rows = RowsToPlay(table, order);
    const auto playlist = WritePlaylist(table, rows, order == PlayOrderKind::ShuffleSongs, *folder, messages);
    if (playlist) StartPlayer(playerId, *folder, *playlist, messages);  // returns only when it failed
    return 1;
}

}  // namespace

int RunWithoutWindow(const CommandRequest& request) {
    CWinApp& app = *AfxGetApp();
    app.SetRegistryKey("Wrenfold");
    ErrorLines messages;
    const std::string file = SelectionFileOf(request, app);
    if (file.empty()) {
        messages.Show("Please select some music from the list first");
        return 1;
    }
    AlbumTable table;
    if (!LoadSelectionFile(table, file, messages)) return 1;
    const PlayOrderKind order = OrderOf(request);
    return request.kind == CommandRequest::Print ? Print(table, order, messages) : Play(table, order, app, messages);
}
