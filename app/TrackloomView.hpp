#pragma once
// The form view: all of the program's state and the handler of every command.
// The handlers run the dialogs and pickers; the work itself is done by the
// window-free functions of album/, playlist/, selection/ and tools/, whose
// messages the view shows as message boxes.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "album/FolderScan.hpp"
#include "os/BoundedWaitFile.hpp"
#include "winsys/FormView.hpp"
#include "winsys/ListBox.hpp"

class CTrackloomView : public CFormView {
public:
    CTrackloomView();
    ~CTrackloomView() override;

    int m_bReadTrackNumbers = 0;
    int m_nReadThreads = 0;  // threads reading track bytes in a scan: 0 sized from the hardware, 1 none besides this one
    std::chrono::milliseconds m_readPatience = kReadPatience;  // how long a load waits on a file that gives nothing
    int m_nPlayerId = 1;
    CListBox m_listAlbums;
    std::string m_strPlayerPath;
    std::string m_strAlbumPrefix;
    std::string m_szMusicDir;   // last music folder, without trailing separator
    std::string m_szConfigDir;  // folder of the last selection file
    AlbumTable m_table;  // the albums (m_albums) and how many are in use (m_nAlbums)

    void DoDataExchange(CDataExchange* pDX) override;
    void OnDraw() override;
    bool OnCommand(int id, int notifyCode) override;  // the form's buttons and list
    bool OnCmdMsg(int id) override;                   // menu commands
    bool OnKeyDown(int id, int virtualKey) override;  // Return on the album list

    // The album table and its list.
    void RefreshAlbumList();
    void StoreListSelection();
    void OnClearList();
    void OnSelectAll();
    void OnUnselectAll();
    void OnDelete();
    void BeginAlbumCommand() { m_table.BeginCommand(); }

    // The folder scan.
    void OnAddMusicDirectory();
    void ScanMusicDirectory(const std::string& path);

    // Playlist and player.
    void OnLaunchPlayer();
    void OnLaunchPlayerRandomize();
    void LaunchPlayer(int bShuffle);
    void StartPlayer(const std::string& playerFolder, const std::string& playlistPath);
    ScanSettings CurrentScanSettings() const;
    void OnSetPlayerPath();

    // Selection files and the start-up.
    void LoadSelectionFile(const std::string& path);
    void OnLoadSelections();
    void OnSaveSelections();
    // Last Config names `path` after a Load or a Save; the profile is written only
    // when it named another file (each write of it is a safe save of its own).
    void RememberLastConfig(const std::string& path);
    void LoadStartupContent();

    // Dialogs.
    void OnDblclkAlbumList();
    void OnGeneralOptions();
    void OnGeneralHelp();

    // The track-number prefix renamer.
    void OnRenameSongFiles();

    // The music folder picker of Add Music and the renamer: the chosen path (the
    // folder, a separator and one more character), remembered as the next start
    // folder; nothing when cancelled.
    std::optional<std::string> PickMusicFolder(const char* title);
    // Stores the folder last picked as the profile's AddFilesPath.
    void RememberMusicFolder();
    void RenameFolderTree(const std::string& pickedPath);
};

// The profile section every setting lives in.
inline constexpr const char* kProfileSection = "General";
