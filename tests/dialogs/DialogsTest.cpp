/*
 * Works the options, help and about dialogs as a user would and checks what they show and what
 * they leave behind. A test that opens a dialog first queues a handler in host.dialogHandlers,
 * then runs the command or DoModal. The handler gets the open dialog, works its controls and ends
 * it with OnOK or OnCancel before the opening call returns. The assertions that follow can
 * therefore read the view, or the values the handler copied out.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include "dialogs/AboutDlg.hpp"
#include "dialogs/HelpDlg.hpp"
#include "res/HelpBoxText.hpp"
#include "res/Templates.hpp"
#include "winsys/DialogUnits.hpp"
#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"

namespace {

using DialogsTest = ViewFixture;

TEST_F(DialogsTest, GeneralOptionsStartClearAndTakeEffectOnlyOnOk) {
    std::string shownPrefix;
    // Starts as the opposite of what is expected, so the test fails if the handler never runs.
    bool shownChecked = true;
    host.dialogHandlers.push_back([&](CDialog& d) {
        shownPrefix = qobject_cast<QLineEdit*>(d.GetControl(IDC_ALBUM_PREFIX))->text().toStdString();
        shownChecked = qobject_cast<QAbstractButton*>(d.GetControl(IDC_READ_TRACK_NUMBERS))->isChecked();
        qobject_cast<QAbstractButton*>(d.GetControl(IDC_READ_TRACK_NUMBERS))->click();
        qobject_cast<QLineEdit*>(d.GetControl(IDC_ALBUM_PREFIX))->setText("My ");
        d.OnOK();
    });
    view->OnGeneralOptions();
    EXPECT_EQ(shownPrefix, "");
    EXPECT_FALSE(shownChecked);
    EXPECT_EQ(view->m_bReadTrackNumbers, 1);
    EXPECT_EQ(view->m_strAlbumPrefix, "My ");

    // The second opening must show the box ticked, as the first OK left it. Both controls are then
    // changed before Cancel, so either value leaking into the view would show.
    host.dialogHandlers.push_back([](CDialog& d) {
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(d.GetControl(IDC_READ_TRACK_NUMBERS))->isChecked());
        qobject_cast<QAbstractButton*>(d.GetControl(IDC_READ_TRACK_NUMBERS))->click();
        qobject_cast<QLineEdit*>(d.GetControl(IDC_ALBUM_PREFIX))->clear();
        d.OnCancel();
    });
    view->OnGeneralOptions();
    EXPECT_EQ(view->m_bReadTrackNumbers, 1);
    EXPECT_EQ(view->m_strAlbumPrefix, "My ");

    host.dialogHandlers.push_back([](CDialog& d) {
        qobject_cast<QLineEdit*>(d.GetControl(IDC_ALBUM_PREFIX))->clear();
        d.OnOK();
    });
    view->OnGeneralOptions();
    EXPECT_EQ(view->m_strAlbumPrefix, "");
    EXPECT_EQ(Setting("AddFilesPath"), "");  // options are never stored
}

// A prefix pasted with line breaks keeps what comes before the first one, as the
// system's single-line box keeps it: no album name the next scan makes holds a
// line break. The text around the caret stays.
TEST_F(DialogsTest, APrefixPastedWithLineBreaksIsCutAtTheFirst) {
    // The caret is set after the text, because setText moves it to the end. In the second case the
    // caret stands between "a" and "b", and only "X" of "X\nY" goes in, which gives "aXb".
    struct PasteCase {
        const char* typed;
        int caret;
        const char* pasted;
        const char* prefix;
    };
    const PasteCase cases[] = {
        {"My ", 3, "Band\r\nPATH=/etc/\r\n", "My Band"},
        {"ab", 1, "X\nY", "aXb"},
        {"", 0, "\nall after a break", ""},
        {"", 0, "one line", "one line"},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.pasted);
        host.dialogHandlers.push_back([&](CDialog& d) {
            auto* line = qobject_cast<QLineEdit*>(d.GetControl(IDC_ALBUM_PREFIX));
            line->setText(QString::fromUtf8(c.typed));
            line->setCursorPosition(c.caret);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            line->setFocus();
            // A real Ctrl+V goes through the field's own key handling, which a direct insert()
            // would bypass.
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(line, &paste);
            d.OnOK();
        });
        view->OnGeneralOptions();
        EXPECT_EQ(view->m_strAlbumPrefix, c.prefix);
    }
}

TEST_F(DialogsTest, HelpShowsTheConvertedTextReadOnly) {
    std::string shown;
    bool readOnly = false;
    host.dialogHandlers.push_back([&](CDialog& d) {
        auto* box = qobject_cast<QPlainTextEdit*>(d.GetControl(IDC_HELP_TEXT));
        CEdit edit;
        edit.Attach(box);
        shown = edit.GetWindowText();
        readOnly = box->isReadOnly();
        d.OnOK();
    });
    view->OnGeneralHelp();
    EXPECT_TRUE(readOnly);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(shown.rfind("\t\t\tTrackloom\r\n\r\nSelect the File", 0), 0u);  // as given, CR LF and all
    // Three tabs, nine letters and two CR LF pairs fill positions 0 to 15. From 16 on, the running
    // text must hold no line feed.
    EXPECT_EQ(shown.find('\n', 16), std::string::npos);
}

TEST_F(DialogsTest, HelpWithoutTextShowsAnEmptyBox) {
    // No box is opened here; the test looks at the stored text. Null and "" both leave none, and
    // "" also removes the text set before it, while a single line feed turns into a blank.
    CHelpDlg dialog;
    dialog.SetHelpText(nullptr);
    EXPECT_FALSE(dialog.m_pszText);
    dialog.SetHelpText("a\nb");
    EXPECT_EQ(*dialog.m_pszText, "a b");
    dialog.SetHelpText("");
    EXPECT_FALSE(dialog.m_pszText);
}

TEST_F(DialogsTest, AboutShowsTheVersionLine) {
    std::vector<std::string> labels;
    host.dialogHandlers.push_back([&](CDialog& d) {
        // Takes the text of every label, so the check below does not depend on which control holds
        // the version.
        for (QLabel* l : d.GetRootWidget()->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
        EXPECT_EQ(d.GetRootWidget()->windowTitle().toStdString(), "About Trackloom");
        d.OnOK();
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Trackloom Version " TRACKLOOM_VERSION), labels.end());
}

}  // namespace
