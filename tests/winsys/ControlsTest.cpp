// The controls built from templates behave as the system's own: list boxes,
// keys, dialog units, the frame and the owners of modal windows.

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "support/TempDir.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/DialogUnits.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/ListBox.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/WinApp.hpp"

namespace {

// A key as the keyboard sends it, with its text.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QString text;
    if (key == Qt::Key_Space) text = QStringLiteral(" ");
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    if (key == Qt::Key_A) text = modifiers & Qt::ControlModifier ? QStringLiteral("\x01") : QStringLiteral("a");
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void SendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A shown list box of the given rows, laid out.
class ListBoxTest : public ::testing::Test {
protected:
    void Show(const std::vector<std::string>& rows) {
        widget.reset(CListBox::CreateControl(nullptr, true, true));
        widget->resize(200, 120);
        list.Attach(widget.get());
        list.SetTabStops(12);
        for (const std::string& row : rows) list.AddString(row);
        widget->show();
        widget->doItemsLayout();
        QApplication::processEvents();
    }
    QPoint RowCentre(int row) const { return widget->visualItemRect(widget->item(row)).center(); }

    std::unique_ptr<QListWidget> widget;
    CListBox list;
};

TEST_F(ListBoxTest, EveryRowIsMeasuredByItsOwnText) {
    const std::string longName = "01\tA song whose name runs on far beyond the right edge of the box.mp3";
    Show({longName, "02\tShort.mp3"});
    EXPECT_TRUE(widget->horizontalScrollBar()->isVisible());
    EXPECT_GT(widget->horizontalScrollBar()->maximum(), 0);
    const int textWidth = QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(longName.substr(3)));
    EXPECT_GT(widget->visualItemRect(widget->item(0)).width(), textWidth);

    Show({"01\tShort.mp3", "02\tShorter.mp3"});  // no bar when every row fits
    EXPECT_FALSE(widget->horizontalScrollBar()->isVisible());
}

TEST_F(ListBoxTest, AClickTogglesOneRowAndADragOrCtrlASelectsNothingMore) {
    Show({"a", "b", "c", "d", "e", "f"});
    QWidget* viewport = widget->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, RowCentre(0), Qt::LeftButton, Qt::LeftButton);
    for (int row = 1; row < 6; ++row)
        SendMouse(viewport, QEvent::MouseMove, RowCentre(row), Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, RowCentre(5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>{0});

    PressKey(widget.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>{0});

    SendMouse(viewport, QEvent::MouseButtonPress, RowCentre(0), Qt::LeftButton, Qt::LeftButton);  // toggles off
    SendMouse(viewport, QEvent::MouseButtonRelease, RowCentre(0), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(list.GetSelItems().empty());

    list.SetCaretIndex(2);
    PressKey(widget.get(), Qt::Key_Down);  // arrows move only the caret
    EXPECT_EQ(list.GetCaretIndex(), 3);
    EXPECT_TRUE(list.GetSelItems().empty());
    PressKey(widget.get(), Qt::Key_Space);
    PressKey(widget.get(), Qt::Key_Down);
    PressKey(widget.get(), Qt::Key_Space);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{3, 4}));
    PressKey(widget.get(), Qt::Key_Space);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>{3});
}

TEST(DialogUnitsTest, ConversionRoundsAsMulDiv) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {7, 6, 4, 11},     {187, 6, 4, 281},  {5, 6, 4, 8},    {4, 6, 4, 6},      {21, 13, 8, 34},
        {12, 13, 8, 20},   {3, 13, 8, 5},     {1, 1, 2, 1},    {1, 1, 3, 0},      {-7, 6, 4, -11},
        {7, -6, 4, -11},   {-7, -6, -4, -11}, {0, 6, 4, 0},    {1, 1, 0, -1},     {0x7fffffff, 2, 1, -1},
        {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogUnits::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    const DialogUnits units{6, 13};
    EXPECT_EQ(units.Rect(7, 21, 187, 12), QRect(11, 34, 281, 20));
}

using KeysTest = ViewFixture;

TEST_F(KeysTest, ReturnClicksTheFocusedButtonAndOpensTheSongListOfTheCaretRow) {
    AddAlbum("first", "/1/", {{"1.mp3", 1}});
    AddAlbum("second", "/2/", {{"a.mp3", 1}, {"b.mp3", 2}});
    view->RefreshAlbumList();
    PressKey(view->GetControl(IDC_SELECT_ALL), Qt::Key_Return);
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), (std::vector<int>{0, 1}));
    PressKey(view->GetControl(IDC_UNSELECT_ALL), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());

    int songRows = -1;
    host.dialogHandlers.push_back([&](CDialog& d) {
        songRows = qobject_cast<QListWidget*>(d.GetControl(IDC_SONG_LIST))->count();
        d.OnCancel();
    });
    view->m_listAlbums.SetCaretIndex(1);
    PressKey(view->GetControl(IDC_ALBUM_LIST), Qt::Key_Return);
    EXPECT_EQ(songRows, 2);
    EXPECT_TRUE(host.dialogHandlers.empty());
}

// The program's own frame and form, as the application creates them.
class FrameTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        view.reset();
        app = AfxGetApp();
        ASSERT_TRUE(app->InitInstance());
        frame = app->m_pMainWnd->GetWidget();
        QApplication::processEvents();
    }
    void TearDown() override {
        app->ExitInstance();
        ViewFixture::TearDown();
    }
    CWinApp* app = nullptr;
    QWidget* frame = nullptr;
};

TEST_F(FrameTest, TheFrameIs570By400OutsideAndTheFormScrollsInASmallerWindow) {
    // The offscreen platform frames its windows, so the inside is smaller.
    const QMargins margins = frame->windowHandle()->frameMargins();
    ASSERT_FALSE(margins.isNull());
    EXPECT_EQ(frame->frameGeometry().size(), QSize(570, 400));
    EXPECT_EQ(frame->size(), QSize(570, 400).shrunkBy(margins));

    auto* area = frame->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    frame->resize(300, 200);
    QApplication::processEvents();
    QWidget* form = area->widget();
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), form->width() - area->viewport()->width());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), form->height() - area->viewport()->height());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    const QWidget* randomize = form->findChildren<QPushButton*>().last();
    const QRect shown(randomize->mapTo(area->viewport(), QPoint(0, 0)), randomize->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));  // the last button can be reached
}

TEST_F(FrameTest, DialogsAndMessageBoxesAreOwnedByTheFrameAndCentredOverIt) {
    QWidget* dialogOwner = nullptr;
    host.dialogHandlers.push_back([&](CDialog& d) {
        dialogOwner = d.GetRootWidget()->parentWidget();
        d.OnCancel();
    });
    app->m_pMainWnd->RouteCommand(ID_GENERAL_OPTIONS);
    EXPECT_EQ(dialogOwner, frame);

    // Qt's own windows now: a file dialog, and a message box right after it closes.
    SetModalHost(nullptr);
    QWidget* boxOwner = nullptr;
    QPoint boxCentre;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxOwner = box->parentWidget();
            boxCentre = box->frameGeometry().center();
            box->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->reject();
        }
    });
    closer.start(20);
    FileDialogRequest request;
    request.title = "Load Selections";
    EXPECT_FALSE(CurrentModalHost().RunFileDialog(request));
    AfxMessageBox("Can't open x for read");
    closer.stop();
    SetModalHost(&host);

    EXPECT_EQ(boxOwner, frame);
    EXPECT_LE((boxCentre - frame->frameGeometry().center()).manhattanLength(), 16);
}

// Here a backslash is an ordinary character of names: a folder whose name ends in one
// still gets the separator after it, so callers that drop the last character,
// or cut at the last separator, keep the whole folder.
TEST(FolderPickerTest, AFolderWhoseNameEndsInABackslashGetsTheSeparatorAfterIt) {
    TempDir dir;
    const std::string folder = dir.MakeDir("AC\\");
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            picker->setDirectory(QString::fromStdString(folder));  // opened, as a user goes into it
            static_cast<QDialog*>(picker)->accept();  // as its Choose button does
        }
    });
    chooser.start(20);
    const std::optional<std::string> picked = CurrentModalHost().RunFolderPicker({"Add Music", dir.Path()});
    chooser.stop();
    EXPECT_EQ(picked, folder + "/-");
}

// A message shows its text as it is: a path with something like a tag in it is
// no markup, and none of it disappears.
TEST(MessageBoxTest, TheTextIsShownAsPlainText) {
    const std::string text = "Can't open /music/<b>Live</b> <i>.mp3";
    int shownWidth = -1;
    int plainWidth = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() != QString::fromStdString(text)) continue;
            shownWidth = label->sizeHint().width();
            plainWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        }
        box->accept();
    });
    closer.start(20);
    SetModalHost(nullptr);
    AfxMessageBox(text);
    closer.stop();
    EXPECT_GE(shownWidth, plainWidth);
}

}  // namespace
