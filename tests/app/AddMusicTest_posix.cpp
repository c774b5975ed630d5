// Add Music Directory in the window: the picker, the list and the remembered folder.

#include <QListWidget>

#include "res/Resource.hpp"
#include "support/TagBytes.hpp"
#include "support/ViewFixture.hpp"

namespace {

class AddMusicTest : public ViewFixture {
protected:
    // The example library: Music with a.mp3, b.MP3, notes.txt, Rock (1.mp3, 2.mp3,
    // song.MP3), Jazz/Live (x.mp3, X.MP3), Docs (readme.txt) and Old/Empty.
    std::string MakeExampleLibrary() {
        for (const char* f : {"Music/a.mp3", "Music/b.MP3", "Music/notes.txt", "Music/Rock/1.mp3", "Music/Rock/2.mp3",
                              "Music/Rock/song.MP3", "Music/Jazz/Live/x.mp3", "Music/Jazz/Live/X.MP3",
                              "Music/Docs/readme.txt"})
            dir.WriteFile(f, SongBytes(0));
        dir.MakeDir("Music/Old/Empty");
        return dir / "Music/";
    }

    static std::string TextOf(const std::string& song) { return song + "\r\n\r\n"; }
};

TEST_F(AddMusicTest, AddMusicDirectoryScansAppendsAndRemembersTheFolder) {
    const std::string top = MakeExampleLibrary();
    host.pickerAnswers = {top + "-", top + "-"};
    view->OnAddMusicDirectory();
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_table.m_nAlbums, 8);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 8);
    EXPECT_EQ(host.pickerRequests[0].title, "Add Music");
    EXPECT_EQ(host.pickerRequests[1].initialDir, dir / "Music");
    EXPECT_EQ(view->m_szMusicDir, dir / "Music");
    EXPECT_EQ(Setting("AddFilesPath"), dir / "Music");
}

TEST_F(AddMusicTest, CancelledPickerChangesNothing) {
    const std::string before = view->m_szMusicDir;
    host.pickerAnswers = {std::nullopt};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_EQ(view->m_szMusicDir, before);
    EXPECT_EQ(Setting("AddFilesPath"), "");
}

TEST_F(AddMusicTest, UnlistableTopFolderStillRefreshes) {
    AddAlbum("old", "/old/");
    view->ScanMusicDirectory(dir / "missing/-");
    EXPECT_EQ(view->m_listAlbums.GetCount(), 1);
}

TEST_F(AddMusicTest, TheTableRefusesAlbum3001OnceWithAMessage) {
    for (int i = 0; i < 2999; ++i) AddAlbum("a", "/a/");
    dir.WriteFile("M/One/1.mp3");
    dir.WriteFile("M/Two/1.mp3");
    dir.WriteFile("M/Three/1.mp3");
    host.pickerAnswers = {dir / "M/-"};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_table.m_nAlbums, 3000);
    EXPECT_EQ(view->m_table.m_albums[2999].m_pszName, "M_One");
    EXPECT_EQ(host.messages, std::vector<std::string>{"The album list is full (3000 albums)"});
    EXPECT_EQ(view->m_listAlbums.GetCount(), 3000);

    // The program goes on working: a launch of every album, and room again after a delete.
    view->m_strPlayerPath = dir.MakeDir("player") + "/";
    view->OnSelectAll();
    view->LaunchPlayer(0);
    EXPECT_EQ(ReadFileBytes(dir / "player/MyList.m3u"), TextOf(dir / "M/One/1.mp3"));
    view->OnUnselectAll();
    view->m_listAlbums.SetSel(0, true);
    view->OnDelete();
    host.pickerAnswers = {dir / "M/-"};
    view->OnAddMusicDirectory();
    EXPECT_EQ(view->m_table.m_nAlbums, 3000);
    EXPECT_EQ(view->m_table.m_albums[2999].m_pszName, "M_One");
    EXPECT_EQ(host.messages.size(), 3u);  // "Sorry..." for the missing player, then the limit again
}

// Songs that carry only an ID3v2 tag at their start, as most encoders write them:
// their last-but-one byte (170, audio) is no track.
TEST_F(AddMusicTest, SongListFollowsTheTracksOfId3v2Tags) {
    dir.WriteFile("M/Album/a.mp3", Id3v2Tag(3, PictureFrame(3, 100 * 1024) + TrackFrame(3, "3/12")) + Audio(3000));
    dir.WriteFile("M/Album/b.mp3", Id3v2Tag(4, Frame(4, "TRCK", TextBody(1, Utf16("1", true, true)))) + Audio(3000));
    dir.WriteFile("M/Album/c.mp3", Id3v2Tag(2, TrackFrame(2, "02")) + Audio(3000));
    dir.WriteFile("M/Album/d.mp3", Audio(3000));
    dir.WriteFile("M/Album/e.mp3", Id3v2Tag(4, TrackFrame(4, "10"), 0, 512) + Audio(3000));
    view->m_bReadTrackNumbers = 1;
    for (int threads : {1, 0}) {
        view->OnClearList();
        view->m_nReadThreads = threads;
        view->ScanMusicDirectory(dir / "M/-");
        ASSERT_EQ(view->m_table.m_nAlbums, 1);
        std::vector<std::string> rows;
        host.dialogHandlers.push_back([&](CDialog& d) {
            CListBox list;
            list.Attach(d.GetControl(IDC_SONG_LIST));
            for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
            d.OnCancel();
        });
        view->m_listAlbums.GetWidget()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        view->OnDblclkAlbumList();
        // d.mp3 has no tag and keeps its listing number, 4.
        EXPECT_EQ(rows, (std::vector<std::string>{"01\tb.mp3", "02\tc.mp3", "03\ta.mp3", "04\td.mp3", "10\te.mp3"}))
            << threads << " reader threads";
    }
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
