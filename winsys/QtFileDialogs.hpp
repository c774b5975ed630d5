#pragma once
// Qt's own file dialogs made to answer as the system's do: the filter labels exactly as
// the program gives them, and a folder picker in which a path typed into the name field
// and confirmed is the folder chosen.

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// One entry of a "Name (*.x)|*.x|All Files (*.*)|*.*||" filter: its label as given, and
// the patterns that mean on this system what the system's dialog would match ("*.*" is
// every file, a name without a dot included).
struct NameFilter {
    QString label;
    QStringList patterns;
};
std::vector<NameFilter> ParseNameFilters(const std::string& filter);

// Shows the filters' labels as they are and filters the dialog's files by their patterns.
void SetNameFilters(QFileDialog& dialog, const std::vector<NameFilter>& filters);

// A folder chooser. Where the user last typed into the name field and the text names a
// folder, that folder is chosen, ahead of any row Qt's dialog selected on its own while
// the name was typed (it selects each folder the text passes through, the folder shown
// among them, and lets a selection win over the text); else the dialog's own choice.
// Untitled, it says "Open", as the system's dialog does.
class FolderPickerDialog : public QFileDialog {
public:
    FolderPickerDialog(QWidget* owner, const QString& title, const QString& folder);
    void accept() override;
    QString ChosenFolder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString TypedFolder(const QString& typed) const;

    QString m_typed;          // the name field's text as the user last typed it
    bool m_typedLast = false;  // typing, not a pick in the lists, was the last choice
    QString m_chosen;
};
