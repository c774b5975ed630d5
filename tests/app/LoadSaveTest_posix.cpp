// Load Selections and Save Selections in the window: the file dialogs, the list,
// the folder and the Last Config they remember.

#include <fstream>

#include "support/ExampleSelection.hpp"
#include "support/ViewFixture.hpp"

namespace {

// Each helper queues one path as the next file dialog's answer and then runs the command, so
// host.fileRequests gains one entry per call, in call order.
class LoadSaveTest : public ViewFixture {
protected:
    void Load(const std::string& path) {
        host.fileAnswers.push_back(path);
        view->OnLoadSelections();
    }
    void Save(const std::string& path) {
        host.fileAnswers.push_back(path);
        view->OnSaveSelections();
    }
};

TEST_F(LoadSaveTest, ExampleLoadsShowsAndSavesToTheSameBytes) {
    const std::string path = dir.WriteFile("sets/example.cfg", kExample);
    Load(path);
    EXPECT_EQ(host.fileRequests[0].title, "Load Selections");
    EXPECT_TRUE(host.fileRequests[0].open);
    EXPECT_EQ(host.fileRequests[0].filter, "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"p\t Music_Album One", "\t Music_Live Set"}));
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    EXPECT_EQ(view->m_szConfigDir, dir / "sets");
    EXPECT_EQ(Setting("Last Config"), path);

    // The copy goes to a second name, so the byte comparison below reads what the save wrote and
    // not the file the test made itself.
    Save(dir / "sets/copy.cfg");
    EXPECT_EQ(host.fileRequests[1].title, "Save Selections");
    EXPECT_FALSE(host.fileRequests[1].open);
    EXPECT_EQ(host.fileRequests[1].defaultExt, "cfg");
    EXPECT_EQ(host.fileRequests[1].initialDir, dir / "sets");
    EXPECT_EQ(ReadFileBytes(dir / "sets/copy.cfg"), kExample);
    EXPECT_EQ(Setting("Last Config"), dir / "sets/copy.cfg");
    EXPECT_TRUE(host.messages.empty());
}

// Last Config names the file last loaded or saved, also where another program (a
// second instance, an editor) changed the settings file in between.
TEST_F(LoadSaveTest, LastConfigNamesTheFileLastLoadedOrSaved) {
    const std::string first = dir.WriteFile("sets/first.cfg", kExample);
    const std::string second = dir / "sets/second.cfg";
    Load(first);
    EXPECT_EQ(Setting("Last Config"), first);
    Save(second);
    EXPECT_EQ(Setting("Last Config"), second);
    Load(first);
    // Loading the file that is already recorded must leave the setting naming it.
    Load(first);
    EXPECT_EQ(Setting("Last Config"), first);
    // The settings file is rewritten behind the program's back while the last path it recorded is
    // still first.cfg. A load that skipped the write because its own path had not changed would
    // leave /elsewhere/other.cfg here.
    std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << "[%General]\nLast%20Config=/elsewhere/other.cfg\n";
    Load(first);
    EXPECT_EQ(Setting("Last Config"), first);
    // This time the Last Config key is gone and MM_Path is new. The save has to put its own key
    // back and keep the key it did not write.
    std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << "[%General]\nMM_Path=/players/\n";
    Save(first);
    EXPECT_EQ(Setting("Last Config"), first);
    EXPECT_EQ(Setting("MM_Path"), "/players/");
    EXPECT_TRUE(host.messages.empty());
}

// Album a starts selected and b does not; the list is then turned round to b alone. The flags in
// the table must read 0 and 1 after the dialog is cancelled, so the list is copied to the table
// whatever the dialog answers.
TEST_F(LoadSaveTest, SaveStoresTheListSelectionFirstEvenWhenCancelled) {
    AddAlbum("a", "/a/", {}, 1);
    AddAlbum("b", "/b/");
    view->RefreshAlbumList();
    view->OnUnselectAll();
    view->m_listAlbums.SetSel(1, true);
    host.fileAnswers.push_back(std::nullopt);
    view->OnSaveSelections();
    EXPECT_EQ(view->m_table.m_albums[0].m_bSelected, 0);
    EXPECT_EQ(view->m_table.m_albums[1].m_bSelected, 1);
    EXPECT_EQ(Setting("Last Config"), "");
}

// A failed open still empties the table and the list and moves the dialog folder to the chosen
// path's folder. Last Config alone stays, so the next start does not look for a file that could
// not be opened.
TEST_F(LoadSaveTest, MissingFileClearsTheListAndKeepsLastConfig) {
    WriteSetting("Last Config", "/kept.cfg");
    AddAlbum("a", "/a/");
    view->RefreshAlbumList();
    Load(dir / "nothere/missing.cfg");
    // The / binds tighter than the +, so the full path is built first and then joined to the
    // message text.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "nothere/missing.cfg for read"});
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 0);
    EXPECT_EQ(view->m_szConfigDir, dir / "nothere");
    EXPECT_EQ(Setting("Last Config"), "/kept.cfg");
}

// Cutting /trackloom-test-missing.cfg before its last slash leaves an empty folder name, which the
// dialogs have to turn back into the root.
TEST_F(LoadSaveTest, AFileAtTheRootOpensBothDialogsAtTheRoot) {
    Load("/trackloom-test-missing.cfg");
    EXPECT_EQ(view->m_szConfigDir, "");
    // Two cancels are enough, as each dialog's request is recorded even when it is cancelled.
    // Request 0 belongs to the load above, so these are 1 and 2.
    host.fileAnswers = {std::nullopt, std::nullopt};
    view->OnLoadSelections();
    view->OnSaveSelections();
    ASSERT_EQ(host.fileRequests.size(), 3u);
    EXPECT_EQ(host.fileRequests[1].initialDir, "/");  // not "", which names the current folder
    EXPECT_EQ(host.fileRequests[2].initialDir, "/");
}

// A wrong first line gives a message but does not end the load: the album after it is listed and
// the file still becomes Last Config.
TEST_F(LoadSaveTest, WrongHeaderIsReportedAndTheRestLoads) {
    const std::string path = dir.WriteFile("odd.cfg", "Some Other Header\nPATH=/m/\nNAME=kept\nNEXT\n");
    Load(path);
    EXPECT_EQ(host.messages, std::vector<std::string>{path + " is not in the correct format"});
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t kept"});
    EXPECT_EQ(Setting("Last Config"), path);
}

// The save does not create the folder. As with a failed load, the dialog folder moves to the
// chosen path while Last Config is left as it was.
TEST_F(LoadSaveTest, SaveIntoAMissingFolderCannotOpen) {
    AddAlbum("a", "/a/");
    Save(dir / "no/such/folder/x.cfg");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "no/such/folder/x.cfg for write"});
    EXPECT_EQ(view->m_szConfigDir, dir / "no/such/folder");
    EXPECT_EQ(Setting("Last Config"), "");
}

}  // namespace
