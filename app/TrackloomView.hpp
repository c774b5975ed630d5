#pragma once
// The form view: all of the program's state and the handler of every command.

#include <string>
#include <vector>

#include "album/Album.hpp"
#include "winsys/FormView.hpp"
#include "winsys/ListBox.hpp"

class ScanTracks;

class CTrackloomView : public CFormView {
public:
    CTrackloomView();
    ~CTrackloomView() override;

    int m_nAlbums = 0;
    int m_bReadTrackNumbers = 0;
    int m_nReadThreads = 0;  // threads reading track bytes in a scan: 0 sized from the hardware, 1 none besides this one
    int m_nPlayerId = 1;
    CListBox m_listAlbums;
    std::string m_strPlayerPath;
    std::string m_strAlbumPrefix;
    std::string m_szMusicDir;   // last music folder, without trailing separator
    std::string m_szConfigDir;  // folder of the last selection file
    std::vector<CAlbum> m_albums;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnDraw() override;
    bool OnCommand(int id, int notifyCode) override;  // the form's buttons and list
    bool OnCmdMsg(int id) override;                   // menu commands
    bool OnKeyDown(int id, int virtualKey) override;  // Return on the album list

    // The album table and its list.
    void SortSongsByTrack(int album);
    void RefreshAlbumList();
    void StoreListSelection();
    void OnClearList();
    void OnSelectAll();
    void OnUnselectAll();
    void OnDelete();
    // The next free slot, counted at once; nullptr (and the message, once per
    // command) when the table is full.
    CAlbum* AppendAlbum();
    bool AlbumTableFull() const { return m_nAlbums >= static_cast<int>(m_albums.size()); }
    void BeginAlbumCommand() { m_bAlbumLimitReported = false; }
    void ReportAlbumLimit();

    // The folder scan.
    void OnAddMusicDirectory();
    void ScanMusicDirectory(const std::string& path);
    int ReadTrackNumber(const std::string& folder, const std::string& fileName, int defaultTrack);

    // Playlist and player.
    void OnLaunchPlayer();
    void OnLaunchPlayerRandomize();
    void LaunchPlayer(int bShuffle);
    void StartPlayer(const std::string& playlistPath);
    void OnSetPlayerPath();

    // Selection files and the start-up.
    void LoadSelectionFile(const std::string& path);
    void OnLoadSelections();
    void OnSaveSelections();
    void LoadStartupContent();

    // Dialogs.
    void OnDblclkAlbumList();
    void OnGeneralOptions();
    void OnGeneralHelp();

    // The track-number prefix renamer.
    void OnRenameSongFiles();
    void RenameFolderTree(const std::string& pickedPath);
    int PrefixTrackNumber(const std::string& fileName, const std::string& folder);

private:
    // The slot of the new album, or -1 when the table is full.
    int StartAlbum(ScanTracks& tracks, const std::string& name, const std::string& path);
    void ScanSubfolder(ScanTracks& tracks, const std::string& top, const std::string& sub);
    void ScanSubSubfolder(ScanTracks& tracks, const std::string& top, const std::string& sub, const std::string& folder);

    bool m_bAlbumLimitReported = false;
};

// The profile section every setting lives in.
inline constexpr const char* kProfileSection = "General";
