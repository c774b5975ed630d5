/*
 * Checks the main window as built from its resources, and the way commands travel from the frame
 * to the view. The menu and size tests need a bare CMainFrame, while the form tests work on the
 * view that ViewFixture provides. Two of those drop that view first: one runs the application's
 * own start-up, the other puts a new view into a real frame. Commands that open a dialog take
 * queued answers from host, and the requests recorded there show which dialog was opened and with
 * what settings.
 */
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/Globals.hpp"
#include "app/MainFrame.hpp"
#include "app/TrackloomApp.hpp"
#include "res/Resource.hpp"
#include "res/Templates.hpp"
#include "support/TestProfile.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/CmdTarget.hpp"
#include "winsys/Document.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/WinApp.hpp"

namespace {

// One menu entry; id is the command number the action carries in its data().
struct Item {
    std::string text;
    int id;
};

// The menu bar as built: each pop-up's items, separators as {"-", 0}.
std::vector<std::pair<std::string, std::vector<Item>>> BuiltMenu(QMainWindow* window) {
    std::vector<std::pair<std::string, std::vector<Item>>> menus;
    // Each entry of the bar must own a pop-up, since top->menu() is used without a null check.
    for (QAction* top : window->menuBar()->actions()) {
        std::vector<Item> items;
        for (QAction* a : top->menu()->actions())
            items.push_back(a->isSeparator() ? Item{"-", 0} : Item{a->text().toStdString(), a->data().toInt()});
        menus.emplace_back(top->text().toStdString(), items);
    }
    return menus;
}

// The ids are written as numbers, so a changed constant in the resource header fails here instead
// of changing both sides of the comparison together.
TEST(MainWindowTest, MenuHasEveryItemInOrder) {
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    const auto menus = BuiltMenu(qobject_cast<QMainWindow*>(frame.GetWidget()));
    // Fatal on a mismatch, because the checks below index menus 0 to 3.
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0].first, "&File");
    const std::vector<std::pair<std::string, int>> file = {
        {"&Load Selections ...", 32774}, {"&Save Selections ...", 32775}, {"-", 0}, {"&Clear List", 32772},
        {"-", 0}, {"&Add Music Directory ...", 32773}, {"-", 0}, {"Lauch Music &Player", 32776}, {"-", 0},
        {"E&xit", 57665}};
    // The lengths must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(menus[0].second.size(), file.size());
    for (size_t i = 0; i < file.size(); ++i) {
        EXPECT_EQ(menus[0].second[i].text, file[i].first);
        EXPECT_EQ(menus[0].second[i].id, file[i].second);
    }
    EXPECT_EQ(menus[1].first, "&Options");
    EXPECT_EQ(menus[1].second[0].text, "General Options ...");
    EXPECT_EQ(menus[1].second[0].id, 32777);
    EXPECT_EQ(menus[1].second[1].text, "Set Path to Music Player ...");
    EXPECT_EQ(menus[1].second[1].id, 32771);
    EXPECT_EQ(menus[2].first, "Tools");
    EXPECT_EQ(menus[2].second[0].text, "Rename Song Files with Track # Prefix ...");
    EXPECT_EQ(menus[2].second[0].id, 32779);
    EXPECT_EQ(menus[3].first, "&Help");
    EXPECT_EQ(menus[3].second[0].text, "&About Trackloom...");
    EXPECT_EQ(menus[3].second[0].id, 57664);
    EXPECT_EQ(menus[3].second[1].text, "General Help ...");
    EXPECT_EQ(menus[3].second[1].id, 32778);
}

TEST(MainWindowTest, FrameIs570By400) {
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    EXPECT_EQ(frame.GetWidget()->size(), QSize(570, 400));
}

// The IDR_MAINFRAME text is seven fields split by six newlines, three of them empty, so a lost
// newline shifts the fields after it. 32779 is also the id of the Rename Song Files menu item,
// which this text describes.
TEST(MainWindowTest, StringTable) {
    EXPECT_EQ(LoadResourceString(IDS_APP_TITLE), "Trackloom");
    EXPECT_EQ(LoadResourceString(IDR_MAINFRAME), "Trackloom\n\nTrackl\n\n\nTrackloom.Document\nTrackl Document");
    EXPECT_EQ(LoadResourceString(32779), "Useful for MP3 Players that play songs sorted by name");
}

using FormTest = ViewFixture;

TEST_F(FormTest, FormControlsHaveTheirIdsTextsAndPlaces) {
    // The template's places in pixels, with the template font's base units of 6 x 13 at
    // 96 DPI: a 50 x 14 button is 75 x 23.
    struct Expected {
        int id;
        const char* text;
        // Left and width are template units times 6 / 4, top and height units times 13 / 8,
        // rounded to whole pixels: 50 * 6 / 4 = 75, and 14 * 13 / 8 = 22.75 gives 23.
        QRect place;
    };
    const Expected buttons[] = {{1002, "Select All", QRect(465, 41, 75, 23)},
                                {1003, "Unselect All", QRect(465, 80, 75, 23)},
                                {1004, "Launch Music Player", QRect(12, 312, 218, 23)},
                                {1010, "Delete", QRect(465, 255, 75, 23)},
                                {1005, "Launch Music Player (Randomize Songs)", QRect(306, 312, 222, 23)}};
    QWidget* form = view->GetRootWidget();
    for (const Expected& e : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(view->GetControl(e.id));
        ASSERT_NE(button, nullptr) << e.id;
        EXPECT_EQ(button->text().toStdString(), e.text);
        EXPECT_EQ(button->geometry(), e.place) << e.text;
    }
    auto* list = qobject_cast<QListWidget*>(view->GetControl(1000));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
    // The row order comes from the program. A widget that sorted by itself could move rows away
    // from the places the view gave them.
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->geometry(), QRect(11, 34, 432, 267));
    EXPECT_EQ(form->size(), QSize(557, 346));
    bool sawCaption = false;
    // The caption is looked for by its text among all labels of the form; the |= keeps a match
    // when later labels differ.
    for (QLabel* label : form->findChildren<QLabel*>())
        sawCaption |= label->text() == "Select Albums to Place in Playlist";
    EXPECT_TRUE(sawCaption);
    EXPECT_TRUE(view->m_listAlbums.IsAttached());
}

// Button clicks enter through OnCommand with a notification code, menu commands through OnCmdMsg,
// whose result tells whether the view handled the id.
TEST_F(FormTest, EveryRoutedCommandReachesItsHandler) {
    AddAlbum("a", "/a/", {{"s.mp3", 1}});
    view->RefreshAlbumList();
    view->OnCommand(IDC_SELECT_ALL, BN_CLICKED);
    EXPECT_EQ(view->m_listAlbums.GetSelItems().size(), 1u);
    view->OnCommand(IDC_UNSELECT_ALL, BN_CLICKED);
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
    // Unselect All has just emptied the selection, so the row is selected again to give Delete
    // something to remove.
    view->m_listAlbums.SetSel(0, true);
    view->OnCommand(IDC_DELETE, BN_CLICKED);
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    AddAlbum("b", "/b/");
    view->RefreshAlbumList();
    EXPECT_TRUE(view->OnCmdMsg(ID_CLEAR_LIST));
    EXPECT_EQ(view->m_table.m_nAlbums, 0);
    EXPECT_FALSE(view->OnCmdMsg(ID_APP_ABOUT));  // the application's own
    EXPECT_FALSE(view->OnCmdMsg(ID_EDIT_COPY));  // reaches no handler
    // Each turn queues a cancel for both kinds of dialog, though a command opens just one; the
    // answer left over is a cancel too, so it cannot disturb a later turn. Load and Save use the
    // file dialog and the other two the folder picker, which gives the two requests of each kind
    // below. A cancelled command still counts as handled.
    for (int id : {ID_LOAD_SELECTIONS, ID_SAVE_SELECTIONS, ID_ADD_MUSIC_DIRECTORY, ID_RENAME_SONG_FILES}) {
        host.fileAnswers.push_back(std::nullopt);
        host.pickerAnswers.push_back(std::nullopt);
        EXPECT_TRUE(view->OnCmdMsg(id)) << id;
    }
    EXPECT_EQ(host.fileRequests.size(), 2u);
    EXPECT_EQ(host.pickerRequests.size(), 2u);
}

TEST_F(FormTest, DocumentCommandsLeaveTheAlbumListAlone) {
    // InitInstance builds a frame and view of its own, so the fixture's view goes first.
    view.reset();
    CWinApp* app = AfxGetApp();
    ASSERT_TRUE(app->InitInstance());
    // Set after InitInstance and before any command, so that the Last Config written below lands
    // in the test's settings.
    app->SetRegistryKey(TestProfileCompany());  // the program's own key would be the user's
    auto* shown = dynamic_cast<CTrackloomView*>(app->GetDocTemplate()->GetView());
    ASSERT_NE(shown, nullptr);
    // The old count is the index of the new slot, and the count grows in the same step.
    CAlbum& album = shown->m_table.m_albums[shown->m_table.m_nAlbums++];
    album.SetName("kept");
    shown->RefreshAlbumList();

    CFrameWnd* frame = app->m_pMainWnd;
    // frameGeometry() includes the border and title bar of the window, which size() leaves out.
    EXPECT_EQ(frame->GetWidget()->frameGeometry().size(), QSize(570, 400));
    EXPECT_EQ(frame->GetWindowText(), "Untitled - Trackloom");
    const std::string existing = dir.WriteFile("sets/mine.cfg", "Trackloom Config\r\nNAME=old\r\nNEXT\r\n");
    const std::string menuCopy = dir / "menu.cfg";
    // The answers are used in order: File Open takes the first, Ctrl+S the second, the menu's Save
    // Selections the third. File New opens no dialog, so one request is on record after the first
    // two commands.
    host.fileAnswers = {existing, existing, menuCopy};
    frame->RouteCommand(ID_FILE_NEW);
    frame->RouteCommand(ID_FILE_OPEN);  // reads nothing and leaves the document untitled
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(ReadFileBytes(existing), "Trackloom Config\r\nNAME=old\r\nNEXT\r\n");

    // Ctrl+S is Save Selections: its dialog, its file and its Last Config, the file replaced
    // without a question, as the File menu's command does.
    frame->RouteCommand(ID_FILE_SAVE);
    ASSERT_EQ(host.fileRequests.size(), 2u);
    // A copy, because the next dialog adds to host.fileRequests and a reference into it might not
    // survive that.
    const FileDialogRequest save = host.fileRequests[1];
    EXPECT_EQ(save.title, "Save Selections");
    EXPECT_FALSE(save.open);
    EXPECT_FALSE(save.confirmOverwrite);
    EXPECT_EQ(save.defaultExt, "cfg");
    EXPECT_EQ(save.filter, "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||");
    EXPECT_EQ(Setting("Last Config"), existing);
    EXPECT_EQ(shown->m_szConfigDir, dir / "sets");

    frame->RouteCommand(ID_SAVE_SELECTIONS);
    ASSERT_EQ(host.fileRequests.size(), 3u);
    EXPECT_EQ(host.fileRequests[2].title, save.title);
    EXPECT_EQ(host.fileRequests[2].initialDir, dir / "sets");
    // The album in memory has replaced the old contents. Comparing with menu.cfg, written by the
    // menu command from the same table, shows that both ways of saving give the same bytes.
    const std::string saved = ReadFileBytes(existing);
    EXPECT_NE(saved.find("NAME=kept\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved, ReadFileBytes(menuCopy));
    EXPECT_TRUE(host.messages.empty());

    frame->RouteCommand(ID_EDIT_COPY);  // reaches no handler
    EXPECT_EQ(host.fileRequests.size(), 3u);
    EXPECT_EQ(shown->m_table.m_nAlbums, 1);
    EXPECT_EQ(shown->m_listAlbums.GetCount(), 1);
    app->ExitInstance();
}

TEST_F(FormTest, FirstDrawSetsTheCaptionOnce) {
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME));
    view.reset();
    // The view is created inside this frame because its first draw changes the frame's caption.
    view = std::make_unique<CTrackloomView>();
    view->Create(&frame);
    frame.SetWindowText("Untitled - Trackloom");
    view->OnDraw();
    EXPECT_EQ(frame.GetWindowText(), "Trackloom");
    EXPECT_EQ(g_bFirstDraw, 0);
    // A caption set after the first draw must stay, as g_bFirstDraw is now 0.
    frame.SetWindowText("changed");
    view->OnDraw();
    EXPECT_EQ(frame.GetWindowText(), "changed");
    // The frame is a local of this test, while the view is a fixture member and would otherwise
    // outlive it.
    view.reset();  // before the frame that holds its window
}

}  // namespace
