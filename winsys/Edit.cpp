#include "winsys/Edit.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBoundaryFinder>

#include "res/Resource.hpp"
#include "winsys/QtText.hpp"

namespace {

// Qt's line breaking also breaks after a slash or a hyphen ("Load/|Save"); the
// system's edit control breaks at blanks only. An invisible word joiner at every
// other break opportunity keeps words whole; the text read back has none.
constexpr char16_t kWordJoiner = 0x2060;

QString KeepWordsWhole(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    QString shown;
    shown.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
        shown += QStringView(text).mid(from, at - from);
        if (!text[at - 1].isSpace() && !text[at].isSpace()) shown += QChar(kWordJoiner);
        from = at;
    }
    shown += QStringView(text).mid(from);
    return shown;
}

QString WithoutJoiners(QString text) { return text.remove(QChar(kWordJoiner)); }

// A multi-line box. With ES_WANTRETURN it keeps Return (a read-only box does
// nothing with it); without, Return goes on to the dialog's default button.
class MultiLineBox : public QPlainTextEdit {
public:
    MultiLineBox(QWidget* parent, bool wantReturn) : QPlainTextEdit(parent), m_wantReturn(wantReturn) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        if (!m_wantReturn) {
            event->ignore();
            return;
        }
        if (!isReadOnly()) QPlainTextEdit::keyPressEvent(event);
        event->accept();
    }

    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        QString text = textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        data->setText(WithoutJoiners(text));
        return data;
    }

private:
    bool m_wantReturn;
};

}  // namespace

QWidget* CEdit::CreateControl(QWidget* parent, unsigned style, int tabStopPixels) {
    if (style & ES_MULTILINE) {
        auto* box = new MultiLineBox(parent, style & ES_WANTRETURN);
        box->setReadOnly(style & ES_READONLY);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // At blanks, as the word joiners allow; a word wider than the box breaks at its edge.
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        box->setTabStopDistance(tabStopPixels);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return box;
    }
    auto* line = new QLineEdit(parent);
    line->setReadOnly(style & ES_READONLY);
    return line;
}

void CEdit::SetWindowText(const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_control)) line->setText(ToQt(text));
    if (auto* box = qobject_cast<QPlainTextEdit*>(m_control)) {
        QString lines = ToQt(text);
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // a multi-line box breaks lines at CR LF
        box->setPlainText(KeepWordsWhole(lines));
    }
}

std::string CEdit::GetWindowText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_control)) return FromQt(line->text());
    if (auto* box = qobject_cast<QPlainTextEdit*>(m_control)) return FromQt(WithoutJoiners(box->toPlainText()));
    return {};
}
