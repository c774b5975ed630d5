#include "winsys/ModalHost.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "winsys/CentreOverOwner.hpp"
#include "winsys/Dialog.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/MessageBoxLook.hpp"
#include "winsys/QtFileDialogs.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ScreenfulText.hpp"
#include "os/Separator.hpp"
#include "winsys/WinApp.hpp"

namespace {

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
        QMessageBox box(QMessageBox::Warning, ToQt(LoadAppTitle()), ScreenfulOf(text, ModalOwner()),
                        QMessageBox::Ok, ModalOwner());
        box.setTextFormat(Qt::PlainText);  // paths and names are shown as they are, never as markup
        LookAsSystemWarning(box);
        CentreOverOwner(&box);
        box.exec();
    }

    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override {
        CursorLift lift;
        // Untitled, the system's dialogs say what they do.
        const QString title = !request.title.empty() ? ToQt(request.title)
                              : request.open         ? QStringLiteral("Open")
                                                     : QStringLiteral("Save As");
        QFileDialog dialog(ModalOwner(), title, PathToQt(request.initialDir));
        // The desktop's own dialog where it offers one (a platform theme, a portal), Qt's otherwise.
        SetNameFilters(dialog, ParseNameFilters(request.filter));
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
        FolderPickerDialog dialog(ModalOwner(), ToQt(request.title), PathToQt(request.initialDir));
        if (dialog.exec() != QDialog::Accepted || dialog.ChosenFolder().isEmpty()) return std::nullopt;
        // Qt names paths with "/" everywhere; the program gets the system's own separator.
        // Only that one ends the folder: where a backslash is a character of names, a folder
        // named "AC\" needs the separator too.
        std::string folder = PathFromQt(QDir::toNativeSeparators(dialog.ChosenFolder()));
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
