/*
 * Gives the view its starting settings and routes input to its handlers. Menu commands and button
 * clicks look up their id in tables of member-function pointers, and one handler may stand under
 * several ids. The album list's double-click and Return key are tested directly instead. Each
 * routing method returns true only when a handler has run.
 */
#include "app/TrackloomView.hpp"

#include "album/AlbumOrder.hpp"
#include "res/Resource.hpp"
#include "os/Process.hpp"
#include "playlist/DefaultPlayerFolder.hpp"
#include "winsys/WinApp.hpp"

namespace {

struct CommandRoute {
    int id;
    void (CTrackloomView::*handler)();
};

constexpr CommandRoute kMenuRoutes[] = {
    {ID_LOAD_SELECTIONS, &CTrackloomView::OnLoadSelections},
    {ID_SAVE_SELECTIONS, &CTrackloomView::OnSaveSelections},
    // Ctrl+S saves the selections too: the document has no content a save of it could write.
    {ID_FILE_SAVE, &CTrackloomView::OnSaveSelections},
    {ID_CLEAR_LIST, &CTrackloomView::OnClearList},
    {ID_ADD_MUSIC_DIRECTORY, &CTrackloomView::OnAddMusicDirectory},
    {ID_LAUNCH_PLAYER, &CTrackloomView::OnLaunchPlayer},
    {ID_GENERAL_OPTIONS, &CTrackloomView::OnGeneralOptions},
    {ID_SET_PLAYER_PATH, &CTrackloomView::OnSetPlayerPath},
    {ID_RENAME_SONG_FILES, &CTrackloomView::OnRenameSongFiles},
    {ID_GENERAL_HELP, &CTrackloomView::OnGeneralHelp},
};

constexpr CommandRoute kButtonRoutes[] = {
    {IDC_LAUNCH_PLAYER, &CTrackloomView::OnLaunchPlayer},
    {IDC_LAUNCH_RANDOM, &CTrackloomView::OnLaunchPlayerRandomize},
    {IDC_SELECT_ALL, &CTrackloomView::OnSelectAll},
    {IDC_UNSELECT_ALL, &CTrackloomView::OnUnselectAll},
    {IDC_DELETE, &CTrackloomView::OnDelete},
};

// N is deduced from the table passed in, so a route added to either table is searched without a
// count to update.
template <size_t N>
bool Dispatch(CTrackloomView& view, const CommandRoute (&routes)[N], int id) {
    for (const CommandRoute& route : routes) {
        if (route.id == id) {
            (view.*route.handler)();
            return true;
        }
    }
    return false;
}

}  // namespace

CTrackloomView::CTrackloomView() : CFormView(IDD_TRACKLOOM_FORM) {
    m_szMusicDir = CurrentFolder();
    // Copied while m_szMusicDir still holds the current folder. The stored AddFilesPath replaces
    // m_szMusicDir below, and a later copy would start the selection files in the music folder.
    // The current folder is also the default passed for AddFilesPath.
    m_szConfigDir = m_szMusicDir;
    CWinApp* app = AfxGetApp();
    m_strPlayerPath = PlayerFolderOfSetting(app->GetProfileString(kProfileSection, "MM_Path", DefaultPlayerFolder()));
    m_nPlayerId = app->GetProfileInt(kProfileSection, "Player_id", 1);
    m_szMusicDir = app->GetProfileString(kProfileSection, "AddFilesPath", m_szMusicDir);
}

CTrackloomView::~CTrackloomView() = default;

void CTrackloomView::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_ALBUM_LIST, m_listAlbums); }

bool CTrackloomView::OnCommand(int id, int notifyCode) {
    if (id == IDC_ALBUM_LIST) {
        if (notifyCode == LBN_DBLCLK) OnDblclkAlbumList();
        // Other notifications of the list return false here and never reach the button table.
        return notifyCode == LBN_DBLCLK;
    }
    return notifyCode == BN_CLICKED && Dispatch(*this, kButtonRoutes, id);
}

bool CTrackloomView::OnCmdMsg(int id) { return Dispatch(*this, kMenuRoutes, id); }

// Keyboard users open the Song List of the caret's row with Return, as a double-click does.
bool CTrackloomView::OnKeyDown(int id, int virtualKey) {
    // Return on another control is left unhandled, so it keeps its usual meaning there.
    if (id != IDC_ALBUM_LIST || virtualKey != VK_RETURN) return false;
    OnDblclkAlbumList();
    return true;
}
