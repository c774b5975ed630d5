// The frame, the folder picker and the message box, measured with the Linux fonts and paths.
// Under Wine the offscreen platform measures text without the system's fonts, so these sizes
// hold on Linux only; the Wine end-to-end tests work the real windows there.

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
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QProxyStyle>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QScreen>
#include "app/TrackloomView.hpp"
#include "res/Resource.hpp"
#include "support/TempDir.hpp"
#include "support/KeyEvents.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/DialogUnits.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/ListBox.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/Edit.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ToolkitPlatforms.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/ResourceImages.hpp"
#include "winsys/WinApp.hpp"

namespace {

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

// F10 highlights the first menu of the bar, as a lone Alt does, without opening it.
TEST_F(FrameTest, F10PutsTheMenuBarIntoKeyboardMode) {
    auto* window = qobject_cast<QMainWindow*>(frame);
    ASSERT_NE(window, nullptr);
    QShortcut* f10 = nullptr;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_F10)) f10 = shortcut;
    ASSERT_NE(f10, nullptr);
    EXPECT_EQ(window->menuBar()->activeAction(), nullptr);
    emit f10->activated();
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuBar()->actions().value(0));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // highlighted, not opened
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

// A dialog's and a message box's outer frames are centred over the main window's where the
// frame is known at once, as on Windows and here (under a window manager: tests/e2e).
TEST_F(FrameTest, DialogAndMessageBoxFramesAreCentredOverTheFramesOuterFrame) {
    SetModalHost(nullptr);
    QPoint dialogCentre, boxCentre;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        QApplication::processEvents();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxCentre = box->frameGeometry().center();
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialogCentre = dialog->frameGeometry().center();
            dialog->reject();
        }
    });
    closer.start(20);
    app->m_pMainWnd->RouteCommand(ID_GENERAL_OPTIONS);
    AfxMessageBox("Can't open x for read");
    closer.stop();
    SetModalHost(&host);
    const QPoint centre = frame->frameGeometry().center();
    EXPECT_LE((dialogCentre - centre).manhattanLength(), 1) << dialogCentre.x() << "," << dialogCentre.y();
    EXPECT_LE((boxCentre - centre).manhattanLength(), 1) << boxCentre.x() << "," << boxCentre.y();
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

// Runs `body` on Qt's own modal dialog of type T once it is up, then closes it with `close`.
template <typename T>
class WhenUp {
public:
    WhenUp(std::function<void(T*)> body) : m_body(std::move(body)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || m_done) return;
            m_done = true;
            m_body(dialog);
            if (dialog->isVisible()) dialog->reject();  // a failed check ends the dialog too
        });
        m_timer.start(20);
    }

private:
    std::function<void(T*)> m_body;
    QTimer m_timer;
    bool m_done = false;
};

// Waits until the dialog's file list shows the rows of its folder.
void WaitForRows(QFileDialog* dialog, int rows) {
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (list->model()->rowCount(list->rootIndex()) < rows && waited.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    ASSERT_GE(list->model()->rowCount(list->rootIndex()), rows);
}

QStringList ShownNames(QFileDialog* dialog) {
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

void ChooseFilter(QFileDialog* dialog, int index) {
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(index);
    emit types->activated(index);  // as a choice by the user
    emit types->textActivated(types->itemText(index));
}

// The filters read as the program gives them, "All Files (*.*)" included, and that one
// lists every file, a name without a dot too; a name typed into Save keeps its extension.
TEST(FileDialogTest, TheFilterLabelsAreAsGivenAndAllFilesListsEveryFile) {
    TempDir dir;
    dir.WriteFile("a.cfg");
    dir.WriteFile("b.txt");
    dir.WriteFile("notes");
    FileDialogRequest request;
    request.title = "Load Selections";
    request.initialDir = dir.Path();
    request.filter = "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
    QStringList labels, firstShown, allShown;
    SetModalHost(nullptr);
    {
        WhenUp<QFileDialog> inspect([&](QFileDialog* d) {
            labels = d->nameFilters();
            WaitForRows(d, 1);
            firstShown = ShownNames(d);
            ChooseFilter(d, 1);
            WaitForRows(d, 3);
            allShown = ShownNames(d);
            d->reject();
        });
        EXPECT_FALSE(CurrentModalHost().RunFileDialog(request));
    }
    EXPECT_EQ(labels, (QStringList{"Trackloom Files (*.cfg)", "All Files (*.*)"}));
    EXPECT_EQ(firstShown, QStringList{"a.cfg"});
    EXPECT_EQ(allShown, (QStringList{"a.cfg", "b.txt", "notes"}));

    request.open = false;
    request.title = "Save Selections";
    request.fileName = "mine.cfg";
    request.defaultExt = "cfg";
    QString nameAfter;
    {
        WhenUp<QFileDialog> inspect([&](QFileDialog* d) {
            ChooseFilter(d, 1);
            nameAfter = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            d->reject();
        });
        EXPECT_FALSE(CurrentModalHost().RunFileDialog(request));
    }
    SetModalHost(nullptr);
    EXPECT_EQ(nameAfter, "mine.cfg");
}

// Untitled, the picker says "Open"; a title is its own.
TEST(FolderPickerTest, AnUntitledPickerSaysOpen) {
    TempDir dir;
    for (const char* title : {"", "Add Music"}) {
        QString shown;
        WhenUp<QFileDialog> inspect([&](QFileDialog* d) {
            shown = d->windowTitle();
            d->reject();
        });
        EXPECT_FALSE(CurrentModalHost().RunFolderPicker({title, dir.Path()}));
        EXPECT_EQ(shown.toStdString(), *title ? title : "Open");
    }
}

// A full path typed into the name field and confirmed with Return is the folder chosen.
// Qt's dialog selects each folder the typed text names on its way (the folder shown
// itself, when the path passes through it), keeps them while the field is not focused
// (the completer's list open), rewrites the field with their names and lets the
// selection win over the text; a stale selection of its own must not win either.
TEST(FolderPickerTest, ATypedPathAndReturnChooseTheFolderTyped) {
    TempDir shown;
    for (const char* sub : {"M2", "M5", "noplayer"}) shown.MakeDir(sub);
    const std::string inShown = shown.MakeDir("Music");
    TempDir elsewhere;
    const std::string typed = elsewhere.MakeDir("Music");
    for (const std::string& target : {inShown, typed}) {
        for (const bool selectShownFolder : {true, false}) {
            WhenUp<QFileDialog> type([&](QFileDialog* d) {
                WaitForRows(d, 4);
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* list = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
                // The keys reach the field while Qt's dialog does not count it as focused, as
                // when the completer's list of names is open.
                list->setFocus();
                TypeText(name, QString::fromStdString(target));
                QModelIndex m2;
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                    if (list->model()->index(row, 0, list->rootIndex()).data().toString() == "M2")
                        m2 = list->model()->index(row, 0, list->rootIndex());
                ASSERT_TRUE(m2.isValid());
                const QModelIndex stale = selectShownFolder ? list->rootIndex() : m2;
                list->selectionModel()->select(stale, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                PressKey(name, Qt::Key_Return);
                if (d->isVisible()) d->reject();
            });
            const std::optional<std::string> picked = CurrentModalHost().RunFolderPicker({"Add Music", shown.Path()});
            EXPECT_EQ(picked, target + "/-") << selectShownFolder;
        }
    }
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

// The frame's top line runs through the caption's middle, as the system draws a group box.
TEST(GroupBoxTest, TheCaptionStandsOnTheFramesTopLine) {
    CDialog dialog(IDD_PATH_SELECTOR);
    dialog.CreateDialogWindow();
    QWidget* box = nullptr;
    for (QWidget* w : dialog.GetRootWidget()->findChildren<QWidget*>())
        if (w->inherits("QGroupBox") && w->property("title").toString() == "Select MP3 Player") box = w;
    ASSERT_NE(box, nullptr);
    const QImage image = box->grab().toImage();
    const QRgb background = image.pixel(image.width() / 2, image.height() / 2);
    const auto differs = [&](int x, int y) { return image.pixel(x, y) != background; };
    // The top line: the first row that differs near the right end, where no caption is.
    int lineY = -1;
    for (int y = 0; y < image.height() / 2 && lineY < 0; ++y)
        if (differs(image.width() - 12, y)) lineY = y;
    // The caption's rows: those with a pixel of text at its left, where the line is broken off.
    const int textWidth = QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("Select MP3 Player"));
    int textTop = -1, textBottom = -1;
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < textWidth; ++x)
            if (differs(x + 4, y) && !(y == lineY)) {
                if (textTop < 0) textTop = y;
                textBottom = y;
            }
    ASSERT_GE(lineY, 0);
    EXPECT_LT(textTop, lineY);
    EXPECT_GT(textBottom, lineY);
}

// A desktop style of the kind that puts icons on dialog buttons.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A warning icon, the text, and one OK button without an icon, centred below the text,
// whatever the desktop's style does with buttons.
TEST(MessageBoxTest, OneOkButtonIsCentredBelowTheText) {
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new IconButtonsStyle);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool buttonHasIcon = true;
    int buttonCentre = -1, boxCentre = 0, textBottom = 0, buttonTop = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        icon = box->icon();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok) {
            buttonHasIcon = !ok->icon().isNull();
            buttonCentre = ok->mapTo(box, ok->rect().center()).x();
            buttonTop = ok->mapTo(box, QPoint(0, 0)).y();
        }
        boxCentre = box->rect().center().x();
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text().startsWith("Can't open"))
                textBottom = label->mapTo(box, QPoint(0, label->height())).y();
        box->accept();
    });
    closer.start(20);
    SetModalHost(nullptr);
    AfxMessageBox("Can't open /music/list.cfg for read");
    closer.stop();
    QApplication::setStyle(styleName);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_FALSE(buttonHasIcon);
    EXPECT_LE(std::abs(buttonCentre - boxCentre), 2) << buttonCentre << " " << boxCentre;
    EXPECT_GE(buttonTop, textBottom);
}

// What a user types or pastes into a box ends at its first NUL, so a hidden one
// never makes the name read back another than the one shown.
TEST(EditTest, TypedTextEndsAtItsFirstNul) {
    const QString typed = QStringLiteral("/music/a") + QChar(u'\0') + QStringLiteral("/../victim");
    QLineEdit line;
    line.insert(typed);
    QPlainTextEdit box;
    box.insertPlainText(typed);
    for (QWidget* control : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&box)}) {
        CEdit edit;
        edit.Attach(control);
        EXPECT_EQ(edit.GetWindowText(), "/music/a");
    }
}

// A message about a name of megabytes (a hand-edited Last Config) shows at once
// and no larger than the screen: its text is cut with "…" for the box alone.
TEST(MessageBoxTest, AMessageLongerThanAScreenfulIsCutForTheBox) {
    const std::string path = "/music/" + std::string(2u << 20, 'x') + ".cfg";
    const std::string text = "Can't open " + path;
    QString shown;
    QSize boxSize;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = box->text().remove(QChar(0x200B));  // the invisible places where a long name may wrap
        boxSize = box->sizeHint();
        box->accept();
    });
    closer.start(20);
    SetModalHost(nullptr);
    AfxMessageBox(text);
    closer.stop();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Can't open /music/xxx")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("x\u2026")));
    EXPECT_LE(boxSize.height(), screen.height());
    EXPECT_LE(boxSize.width(), screen.width());
}

// A path a file dialog gives back, typed or pasted by the user, ends at its first NUL.
TEST(EditTest, APathFromADialogEndsAtItsFirstNul) {
    EXPECT_EQ(PathFromQt(QStringLiteral("/sets/a.cfg") + QChar(u'\0') + QStringLiteral("/../victim.txt")), "/sets/a.cfg");
    EXPECT_EQ(PathFromQt(QStringLiteral("/sets/b.cfg")), "/sets/b.cfg");
}

// The display check knows the platforms by the names QT_QPA_PLATFORM uses: those
// this machine's toolkit has (its X11 and Wayland plugins are part of the program's
// packages), in lower case.
TEST(ToolkitPlatformsTest, ThePluginsAreKnownByTheirPlatformNames) {
    const PlatformNames names = ToolkitPlatforms();
    for (const char* name : {"offscreen", "xcb", "wayland"}) EXPECT_TRUE(names.contains(name)) << name;
    for (const std::string& name : names) EXPECT_EQ(QString::fromStdString(name).toLower().toStdString(), name);
}

}  // namespace
