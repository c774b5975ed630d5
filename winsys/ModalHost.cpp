#include "winsys/ModalHost.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "winsys/Dialog.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/QtText.hpp"
#include "winsys/Separator.hpp"
#include "winsys/WinApp.hpp"

namespace {

// Qt name filters from "Name (*.x)|*.x|All Files (*.*)|*.*||". "*.*" means every
// file, as it does on Windows.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString label = parts[i];
        const int paren = label.indexOf(QLatin1Char('('));
        if (paren > 0) label = label.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QStringLiteral("%1 (%2)").arg(label, patterns);
    }
    return filters;
}

// While a message box is up, the arrow cursor comes back; the wait cursor returns after it.
class CursorLift {
public:
    CursorLift() {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            ++m_count;
        }
    }
    ~CursorLift() {
        for (int i = 0; i < m_count; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    int m_count = 0;
};

class QtModalHost : public ModalHost {
public:
    int RunDialog(CDialog& dialog) override {
        dialog.CreateDialogWindow();
        dialog.OnInitDialog();
        return dialog.RunDialogWindow();
    }

    void ShowMessage(const std::string& text) override {
        CursorLift lift;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Trackloom"), ToQt(text), QMessageBox::Ok,
                        ModalOwner());
        box.setTextFormat(Qt::PlainText);  // paths and names are shown as they are, never as markup
        box.exec();
    }

    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override {
        CursorLift lift;
        QFileDialog dialog(ModalOwner(), ToQt(request.title), PathToQt(request.initialDir));
        // The desktop's own dialog where it offers one (a platform theme, a portal), Qt's otherwise.
        dialog.setNameFilters(NameFilters(request.filter));
        dialog.setFileMode(QFileDialog::AnyFile);
        if (request.open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
            dialog.setDefaultSuffix(ToQt(request.defaultExt));
        }
        if (!request.fileName.empty()) dialog.selectFile(PathToQt(request.fileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return PathFromQt(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    }

    std::optional<std::string> RunFolderPicker(const FolderPickerRequest& request) override {
        CursorLift lift;
        QFileDialog dialog(ModalOwner(), ToQt(request.title), PathToQt(request.initialDir));
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setFileMode(QFileDialog::Directory);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // Qt names paths with "/" everywhere; the program gets the system's own separator.
        // Only that one ends the folder: where a backslash is a character of names, a folder
        // named "AC\" needs the separator too.
        std::string folder = PathFromQt(QDir::toNativeSeparators(dialog.selectedFiles().first()));
        if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
        return folder + "-";
    }
};

QtModalHost g_qtHost;
ModalHost* g_host = &g_qtHost;

}  // namespace

ModalHost& CurrentModalHost() { return *g_host; }

QWidget* ModalOwner() {
    // Asking for the active window would not do: right after a dialog closes there
    // is none, and a window without owner opens in the middle of the screen.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    const CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && app->m_pMainWnd->GetWidget()) return app->m_pMainWnd->GetWidget();
    return QApplication::activeWindow();
}

void SetModalHost(ModalHost* host) { g_host = host ? host : &g_qtHost; }

void AfxMessageBox(const std::string& text) { CurrentModalHost().ShowMessage(text); }
