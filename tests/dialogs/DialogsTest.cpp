#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include "dialogs/AboutDlg.hpp"
#include "dialogs/HelpDlg.hpp"
#include "dialogs/HelpText.hpp"
#include "res/Templates.hpp"
#include "winsys/DialogUnits.hpp"
#include "res/Resource.hpp"
#include "support/ViewFixture.hpp"

namespace {

using DialogsTest = ViewFixture;

TEST_F(DialogsTest, GeneralOptionsStartClearAndTakeEffectOnlyOnOk) {
    std::string shownPrefix;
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

void PressReturn(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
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
    EXPECT_EQ(shown.rfind("\t\t\tTrackloom\n\nSelect the File", 0), 0u);
    EXPECT_EQ(shown.find('\n', 14), std::string::npos);
}

// The box keeps Return, has a tab stop every 32 dialog units and breaks lines at blanks only.
TEST_F(DialogsTest, HelpBoxKeepsReturnTabsAndWholeWords) {
    host.dialogHandlers.push_back([&](CDialog& d) {
        QWidget* window = d.GetRootWidget();
        window->show();  // a dialog's default button takes Return only when shown
        auto* box = qobject_cast<QPlainTextEdit*>(d.GetControl(IDC_HELP_TEXT));
        box->setFocus();
        PressReturn(box);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(box->tabStopDistance(), DialogUnits::MulDiv(32, MeasureDialogUnits(window->font()).baseX, 4));

        // At every width a line starts after a blank, never inside a word such as "Load/Save".
        for (int width = 120; width <= 420; width += 3) {
            box->resize(width, box->height());
            int lines = 0;
            for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
                box->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
                const QString text = block.text();
                for (int i = 0; i < block.layout()->lineCount(); ++i) {
                    const int start = block.layout()->lineAt(i).textStart();
                    ++lines;
                    if (start > 0) {
                        EXPECT_TRUE(text[start - 1].isSpace()) << width << ": " << text.mid(start, 12).toStdString();
                    }
                }
            }
            EXPECT_GT(lines, 4);  // the paragraph wraps
        }

        CEdit edit;
        edit.Attach(box);
        QString converted = QString::fromStdString(ConvertHelpText(kGeneralHelpText));
        EXPECT_EQ(edit.GetWindowText(), converted.replace("\r\n", "\n").toStdString());  // the words as given
        PressReturn(d.GetControl(IDOK));  // Return on Close closes
        EXPECT_TRUE(d.HasEnded());
        if (!d.HasEnded()) d.OnOK();
    });
    view->OnGeneralHelp();
}

TEST_F(DialogsTest, HelpWithoutTextShowsAnEmptyBox) {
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
        for (QLabel* l : d.GetRootWidget()->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
        EXPECT_EQ(d.GetRootWidget()->windowTitle().toStdString(), "About Trackloom");
        d.OnOK();
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Trackloom Version 2.5.0"), labels.end());
}

}  // namespace
