#include "winsys/QtFileDialogs.hpp"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>

#include "winsys/QtText.hpp"

namespace {

// Qt's dialog takes a label's patterns from its parentheses: "*.*" there would hide
// every name without a dot. The labels stay as given; the dialog's file list is
// filtered by the converted patterns of the filter chosen, set again after each choice.
// Qt also rewrites the name typed into a save dialog to the chosen filter's extension
// ("x.cfg" becomes "x.*"); the system's dialog leaves the name alone, and so does this.
class FilterPatterns : public QObject {
public:
    FilterPatterns(QFileDialog& dialog, std::vector<NameFilter> filters)
        : QObject(&dialog), m_dialog(dialog), m_filters(std::move(filters)) {
        m_name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (m_name) {
            m_lastName = m_name->text();
            connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
                m_previousName = m_lastName;
                m_lastName = text;
            });
        }
        connect(&dialog, &QFileDialog::filterSelected, this, [this](const QString& label) { Apply(label, true); });
    }

    void Apply(const QString& label, bool chosenByUser) {
        auto* model = m_dialog.findChild<QFileSystemModel*>();
        if (!model) return;  // the desktop's own dialog: it reads the labels itself
        for (const NameFilter& filter : m_filters)
            if (filter.label == label) model->setNameFilters(filter.patterns);
        if (chosenByUser && m_name && m_name->text() != m_previousName && m_name->text().endsWith(QLatin1String(".*")))
            m_name->setText(m_previousName);
    }

private:
    QFileDialog& m_dialog;
    std::vector<NameFilter> m_filters;
    QPointer<QLineEdit> m_name;
    QString m_lastName;
    QString m_previousName;
};

QString TildeExpanded(const QString& path) {
    if (path == QLatin1String("~")) return QDir::homePath();
    if (path.startsWith(QLatin1String("~/"))) return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace

std::vector<NameFilter> ParseNameFilters(const std::string& filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    std::vector<NameFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        filters.push_back({parts[i], patterns});
    }
    return filters;
}

void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters) {
    if (filters.empty()) return;
    QStringList labels;
    for (const NameFilter& filter : filters) labels << filter.label;
    dialog.setNameFilters(labels);
    auto* patterns = new FilterPatterns(dialog, filters);
    patterns->Apply(filters.front().label, false);
}

FolderPickerDialog::FolderPickerDialog(QWidget* owner, const QString& title, const QString& folder)
    : QFileDialog(owner, title.isEmpty() ? QStringLiteral("Open") : title, folder) {
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return;  // the desktop's own dialog
    // Qt's dialog selects, as a name is typed, each row the text names on its way (the
    // folder shown itself, when the path runs through it), and drops the rows it selected
    // before only while the field has the focus: with the completer's list open, it has not.
    // The rows left selected then win over the text, and while the field lacks the focus the
    // dialog even rewrites it with their names ("lib" "Music"). So the typed name selects
    // nothing here; a row the user picks still fills the field.
    QObject::disconnect(name, SIGNAL(textChanged(QString)), this, SLOT(_q_autoCompleteFileName(QString)));
    // What the user typed is kept as typed.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_typed = text;
        m_typedLast = true;
    });
    // Return while the completer's list is open: the text as typed counts, before the
    // completer puts an entry of its own there.
    connect(name, &QLineEdit::returnPressed, this, [this, name] {
        QCompleter* completer = name->completer();
        if (m_typedLast && completer && completer->popup() && completer->popup()->isVisible() &&
            !TypedFolder(m_typed).isEmpty()) {
            completer->popup()->hide();
            accept();
        }
    });
    // A row the user picks in the lists is the user's choice again.
    for (const char* view : {"listView", "treeView", "sidebar"})
        if (auto* list = findChild<QAbstractItemView*>(QLatin1String(view))) {
            list->installEventFilter(this);
            list->viewport()->installEventFilter(this);
        }
}

bool FolderPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress)
        m_typedLast = false;
    return QFileDialog::eventFilter(watched, event);
}

QString FolderPickerDialog::TypedFolder(const QString& typed) const {
    if (typed.isEmpty()) return {};
    const QFileInfo info(directory().absoluteFilePath(TildeExpanded(typed)));
    return info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

void FolderPickerDialog::accept() {
    const QString typed = m_typedLast ? TypedFolder(m_typed) : QString();
    if (typed.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    m_chosen = typed;
    QDialog::accept();
}

QString FolderPickerDialog::ChosenFolder() const {
    if (!m_chosen.isEmpty()) return m_chosen;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
