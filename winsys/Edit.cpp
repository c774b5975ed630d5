#include "winsys/Edit.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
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

// The text as it stood before the user's last edit, kept on the box.
constexpr char kTextBefore[] = "trackloomTextBefore";

// The system's single-line box takes a pasted text up to its first line break;
// Qt's keeps it all, and a prefix with a line break would split the lines of a
// selection file. So what an edit put in (a paste, a drop, typing) is cut at
// its first line break, the text around it kept; a text the program gives the
// box stays as given.
void CutEditsAtTheirFirstLineBreak(QLineEdit* line) {
    QObject::connect(line, &QLineEdit::textChanged, line, [line] { line->setProperty(kTextBefore, line->text()); });
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& edited) {
        const QString before = line->property(kTextBefore).toString();
        qsizetype head = 0;
        while (head < before.size() && head < edited.size() && before[head] == edited[head]) ++head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < edited.size() - head &&
               before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
            ++tail;
        const std::string inserted = FromQt(edited.mid(head, edited.size() - head - tail));
        const std::string_view kept = TextBeforeLineBreak(inserted);
        if (kept.size() == inserted.size()) return;
        const QString keptText = ToQt(std::string(kept));
        line->setText(edited.left(head) + keptText + edited.right(tail));
        line->setCursorPosition(static_cast<int>(head + keptText.size()));
    });
}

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
        if (style & WS_VSCROLL) {
            // The system's box shows its bar always, disabled while the text fits.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QScrollBar* bar = box->verticalScrollBar();
            bar->setEnabled(false);
            QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar](int min, int max) { bar->setEnabled(max > min); });
        } else {
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        return box;
    }
    auto* line = new QLineEdit(parent);
    line->setReadOnly(style & ES_READONLY);
    CutEditsAtTheirFirstLineBreak(line);
    return line;
}

namespace {

// The bytes an edit box was given, and the text it showed for them: until the text
// changes, the box gives back those bytes, even where they are no UTF-8 (a path
// such as "/music/Bj\xf6rk/" shows a replacement character but is kept whole).
constexpr char kGivenBytes[] = "trackloomGivenBytes";
constexpr char kShownText[] = "trackloomShownText";

QString ShownText(const QWidget* control) {
    if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(control)) return box->toPlainText();
    return {};
}

}  // namespace

void CEdit::SetWindowText(const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_control)) line->setText(ToQt(text));
    if (auto* box = qobject_cast<QPlainTextEdit*>(m_control)) {
        QString lines = ToQt(text);
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // a multi-line box breaks lines at CR LF
        box->setPlainText(KeepWordsWhole(lines));
    }
    if (!m_control) return;
    m_control->setProperty(kGivenBytes, ToBytes(text));
    m_control->setProperty(kShownText, ShownText(m_control));
}

std::string CEdit::GetWindowText() const {
    if (!m_control) return {};
    const QString shown = ShownText(m_control);
    const QVariant given = m_control->property(kGivenBytes);
    if (given.isValid() && shown == m_control->property(kShownText).toString()) return FromBytes(given.toByteArray());
    if (qobject_cast<QLineEdit*>(m_control)) return TypedFromQt(shown);
    if (qobject_cast<QPlainTextEdit*>(m_control)) return TypedFromQt(WithoutJoiners(shown));
    return {};
}
