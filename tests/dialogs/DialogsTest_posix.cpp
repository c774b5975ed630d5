// The help box's wrapping, measured with the Linux fonts (see ControlsTest_posix.cpp).

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

void PressReturn(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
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
        EXPECT_EQ(box->tabStopDistance(), 48);  // 32 dialog units of 6 / 4 pixels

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
        EXPECT_EQ(edit.GetWindowText(), converted.toStdString());  // the words as given, line ends and all
        PressReturn(d.GetControl(IDOK));  // Return on Close closes
        EXPECT_TRUE(d.HasEnded());
        if (!d.HasEnded()) d.OnOK();
    });
    view->OnGeneralHelp();
}

// The help box shows its vertical bar always, disabled while the text fits.
TEST_F(DialogsTest, HelpShowsItsScrollBarAlwaysEnabledOnlyWhenTheTextRunsLonger) {
    bool shown = false, enabledShort = true, enabledLong = false;
    host.dialogHandlers.push_back([&](CDialog& d) {
        d.GetRootWidget()->show();
        auto* box = qobject_cast<QPlainTextEdit*>(d.GetControl(IDC_HELP_TEXT));
        QApplication::processEvents();
        shown = box->verticalScrollBar()->isVisible();
        enabledShort = box->verticalScrollBar()->isEnabled();
        CEdit edit;
        edit.Attach(box);
        std::string longText;
        for (int i = 0; i < 40; ++i) longText += "A line of help\r\n";
        edit.SetWindowText(longText);
        QApplication::processEvents();
        enabledLong = box->verticalScrollBar()->isEnabled() && box->verticalScrollBar()->isVisible();
        d.OnOK();
    });
    view->OnGeneralHelp();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(enabledShort);
    EXPECT_TRUE(enabledLong);
}

}  // namespace
