// The controls built from templates behave as the system's own: list boxes,
// keys, dialog units, the frame and the owners of modal windows.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "support/TempDir.hpp"
#include "support/KeyEvents.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/DialogUnits.hpp"
#include "winsys/Edit.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/ListBox.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ToolkitPlatforms.hpp"
#include "winsys/ResourceImages.hpp"
#include "winsys/WinApp.hpp"

namespace {

// Works the list box, the edit boxes, the dialogs and the form through their own calls and through
// synthetic mouse and key events, then checks selections, bytes and pixel sizes. ListBoxTest
// builds one list control and attaches a CListBox to it, so a test must call Show before anything
// else. The window and key tests use the fixture's view, and a dialog opened there is answered by
// a handler queued on its host beforehand. Events go out through sendEvent, so their handlers have
// run by the time the helper returns.
void SendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A shown list box of the given rows, laid out.
class ListBoxTest : public ::testing::Test {
protected:
    // May be called twice in one test: reset deletes the earlier control, and the list must be
    // attached to the new one before tab stops and rows go in. The forced layout gives the rows
    // their rectangles before a test asks for them.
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
    // In viewport coordinates, as SendMouse expects; the row must exist and be laid out.
    QPoint RowCentre(int row) const { return widget->visualItemRect(widget->item(row)).center(); }

    // Declared before the list, so the control outlives the CListBox attached to it.
    std::unique_ptr<QListWidget> widget;
    CListBox list;
};

TEST_F(ListBoxTest, EveryRowIsMeasuredByItsOwnText) {
    const std::string longName = "01\tA song whose name runs on far beyond the right edge of the box.mp3";
    Show({longName, "02\tShort.mp3"});
    EXPECT_TRUE(widget->horizontalScrollBar()->isVisible());
    EXPECT_GT(widget->horizontalScrollBar()->maximum(), 0);
    // Dropping three characters removes "01" and the tab, so only the name is measured. The row
    // must be wider than that, since the number column stands before it.
    const int textWidth = QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(longName.substr(3)));
    EXPECT_GT(widget->visualItemRect(widget->item(0)).width(), textWidth);

    Show({"01\tShort.mp3", "02\tShorter.mp3"});  // no bar when every row fits
    EXPECT_FALSE(widget->horizontalScrollBar()->isVisible());
}

TEST_F(ListBoxTest, AClickTogglesOneRowAndADragOrCtrlASelectsNothingMore) {
    Show({"a", "b", "c", "d", "e", "f"});
    QWidget* viewport = widget->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, RowCentre(0), Qt::LeftButton, Qt::LeftButton);
    // A move is caused by no button, so the left one appears only among those held down, which is
    // what makes this a drag.
    for (int row = 1; row < 6; ++row)
        SendMouse(viewport, QEvent::MouseMove, RowCentre(row), Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, RowCentre(5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>{0});

    PressKey(widget.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>{0});

    SendMouse(viewport, QEvent::MouseButtonPress, RowCentre(0), Qt::LeftButton, Qt::LeftButton);  // toggles off
    SendMouse(viewport, QEvent::MouseButtonRelease, RowCentre(0), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(list.GetSelItems().empty());

    // From row 2, Down puts the caret on 3 and Space selects it; Down and Space add row 4, and a
    // last Space takes row 4 off again, leaving 3.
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
    // Halves round away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -10.5 gives -11. A zero
    // denominator or a result too large for an int gives -1. In the last case only the product
    // overflows 32 bits while the quotient fits, so the product needs a wider type.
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
    // Each number is converted by itself, x by 6/4 and y by 13/8: 10.5 to 11, 34.125 to 34, 280.5
    // to 281, 19.5 to 20. Converting the right edge instead, 194 units to 291, would make the
    // width 280.
    EXPECT_EQ(units.Rect(7, 21, 187, 12), QRect(11, 34, 281, 20));
}

// The template font's base units are 6 x 13 at 96 DPI, and grow with the display's DPI.
TEST(DialogUnitsTest, TheTemplateFontsBaseUnitsScaleWithTheDisplay) {
    struct Case {
        qreal dpi;
        int baseX, baseY;
    };
    // At 120 DPI the factor is 1.25: 7.5 rounds to 8 and 16.25 to 16.
    const Case cases[] = {{96, 6, 13}, {120, 8, 16}, {144, 9, 20}, {192, 12, 26}};
    for (const Case& c : cases) {
        const DialogUnits units = TemplateDialogUnits(c.dpi);
        EXPECT_EQ(units.baseX, c.baseX) << c.dpi;
        EXPECT_EQ(units.baseY, c.baseY) << c.dpi;
    }
    EXPECT_EQ(TemplateDialogUnits(96).Rect(0, 0, 50, 14).size(), QSize(75, 23));  // a button
    // Eight points are 10.67 pixels at 96 DPI and 21.33 at 192, so the larger size is rounded
    // afresh and is not twice 11.
    EXPECT_EQ(DialogFont("MS Sans Serif", 8, 96).pixelSize(), 11);
    EXPECT_EQ(DialogFont("MS Sans Serif", 8, 192).pixelSize(), 21);
}

// The inside of every dialog and of the form, in pixels on a 96 DPI display.
using WindowSizeTest = ViewFixture;

TEST_F(WindowSizeTest, EveryWindowHasTheClassicInsideSize) {
    // The sizes below hold at this DPI only, so the test stops at once on another.
    ASSERT_EQ(DisplayDpi(), 96);
    struct Case {
        int id;
        QSize inside;
    };
    const Case cases[] = {{IDD_ABOUTBOX, {326, 89}},       {IDD_GENERAL_OPTIONS, {281, 124}},
                          {IDD_PATH_SELECTOR, {489, 258}}, {IDD_SONG_LIST, {423, 234}},
                          {IDD_HELP, {372, 263}}};
    for (const Case& c : cases) {
        CDialog dialog(c.id);
        dialog.CreateDialogWindow();
        EXPECT_EQ(dialog.GetRootWidget()->size(), c.inside) << c.id;
        // A template may have no OK button, and the about box's is left out of the size check.
        if (auto* ok = dialog.GetControl(IDOK); ok && c.id != IDD_ABOUTBOX) {
            EXPECT_EQ(ok->size(), QSize(75, 23)) << c.id;
        }
    }
    EXPECT_EQ(view->GetRootWidget()->size(), QSize(557, 346));
}

// The form's bitmap is drawn one to one at its own size, 100 x 73, from an image
// with twice the pixels where the screen has them.
TEST_F(WindowSizeTest, TheFormsBitmapIsDrawnAtItsOwnSize) {
    const QLabel* picture = nullptr;
    for (const QLabel* label : view->GetRootWidget()->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) picture = label;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(100, 73));
    // 300 * 6 / 4 is 450, and 78 * 13 / 8 is 126.75, rounded to 127.
    EXPECT_EQ(picture->pos(), QPoint(450, 127));  // the template's place: 300, 78 dialog units
    EXPECT_EQ(picture->pixmap().size(), QSize(100, 73));
    EXPECT_EQ(picture->pixmap().devicePixelRatio(), 1.0);

    const QPixmap doubled = ResourceBitmap(IDB_FORM_PICTURE, 2.0);
    EXPECT_EQ(doubled.size(), QSize(200, 146));  // drawn, not stretched from the small one
    EXPECT_EQ(doubled.deviceIndependentSize().toSize(), QSize(100, 73));
}

// Every edit box gives back exactly the bytes it was given until the user changes
// its text; then it gives the text shown.
TEST(EditTest, AnEditBoxGivesBackTheBytesItWasGiven) {
    const unsigned styles[] = {ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                               ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_BORDER};
    // A lone \xf6 or \xe9 is not valid UTF-8, so the shown text cannot hold these bytes, and
    // reading it back would lose them.
    const std::string texts[] = {"/music/Bj\xf6rk/", "caf\xe9 \xff\xfe", "line\r\nnext", "Load/Save", ""};
    for (const unsigned style : styles) {
        std::unique_ptr<QWidget> control(CEdit::CreateControl(nullptr, style, 48));
        CEdit edit;
        edit.Attach(control.get());
        for (const std::string& text : texts) {
            edit.SetWindowText(text);
            EXPECT_EQ(edit.GetWindowText(), text) << style << ": " << text;
        }
        // The loop ended on the empty text, so the name is set again before the edit.
        edit.SetWindowText("/music/Bj\xf6rk/");
        // Just one of the two casts succeeds for each style; either way the text changes without
        // SetWindowText.
        if (auto* line = qobject_cast<QLineEdit*>(control.get())) line->insert("!");
        if (auto* box = qobject_cast<QPlainTextEdit*>(control.get())) box->appendPlainText("!");
        // The bad byte now reads back as U+FFFD, EF BF BD in UTF-8. The check searches for a part
        // because the "!" lands differently in the two kinds of box.
        EXPECT_NE(edit.GetWindowText().find("Bj\xef\xbf\xbdrk/"), std::string::npos) << style;
    }
}

using KeysTest = ViewFixture;

TEST_F(KeysTest, ReturnClicksTheFocusedButtonAndOpensTheSongListOfTheCaretRow) {
    AddAlbum("first", "/1/", {{"1.mp3", 1}});
    AddAlbum("second", "/2/", {{"a.mp3", 1}, {"b.mp3", 2}});
    view->RefreshAlbumList();
    PressKey(view->GetControl(IDC_SELECT_ALL), Qt::Key_Return);
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), (std::vector<int>{0, 1}));
    // The keypad's Enter has a key code of its own, so it is tried apart from Return.
    PressKey(view->GetControl(IDC_UNSELECT_ALL), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());

    int songRows = -1;
    // Queued before the key press, because the dialog opens and closes inside PressKey. If none
    // opens, songRows stays -1 and the handler stays in the queue, which the last check would
    // show.
    host.dialogHandlers.push_back([&](CDialog& d) {
        songRows = qobject_cast<QListWidget*>(d.GetControl(IDC_SONG_LIST))->count();
        d.OnCancel();
    });
    // Nothing is selected by now, so the caret alone picks the album. Row 1 has two songs and row
    // 0 one, so a count of 2 tells them apart.
    view->m_listAlbums.SetCaretIndex(1);
    PressKey(view->GetControl(IDC_ALBUM_LIST), Qt::Key_Return);
    EXPECT_EQ(songRows, 2);
    EXPECT_TRUE(host.dialogHandlers.empty());
}

// The program's own frame and form, as the application creates them.
}  // namespace
