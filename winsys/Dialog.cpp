/*
 * Runs a template window as a modal dialog and keeps its outcome in an ended flag and a result
 * code. DoModal passes the dialog to the current modal host; CreateDialogWindow must come before
 * RunDialogWindow, as it resets that state and builds the window. Button clicks and closing meet
 * in OnCommand, and OnOK and OnCancel finish through EndDialog.
 */
#include "winsys/Dialog.hpp"

#include <QCloseEvent>
#include <QDialog>

#include "res/Resource.hpp"
#include "winsys/CentreOverOwner.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/ResourceImages.hpp"

namespace {

// Escape, the close button and the system menu all end the dialog through OnCancel.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    // QDialog::reject is not called, so an OnCancel override that does not call EndDialog keeps
    // the dialog open.
    void reject() override { m_owner.OnCommand(IDCANCEL, BN_CLICKED); }

private:
    CDialog& m_owner;
};

}  // namespace

CDialog::CDialog(int templateId) : ControlHost(templateId) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() { return CurrentModalHost().RunDialog(*this); }

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    // Recorded apart from the window, so that RunDialogWindow also knows of an end that came
    // before its loop.
    m_ended = true;
    m_result = result;
    if (auto* window = qobject_cast<QDialog*>(GetRootWidget())) window->done(result);
}

bool CDialog::OnCommand(int id, int notifyCode) {
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::CreateDialogWindow() {
    m_ended = false;
    m_result = IDCANCEL;
    auto window = std::make_unique<DialogWindow>(*this, ModalOwner());
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setWindowIcon(ResourceIcon(IDR_MAINFRAME));
    BuildWindow(std::move(window));
    GetRootWidget()->setFixedSize(GetRootWidget()->size());
    CentreOverOwner(GetRootWidget());
}

int CDialog::RunDialogWindow() {
    auto* window = qobject_cast<QDialog*>(GetRootWidget());
    // A dialog that has already ended is never shown; exec would wait for a second end.
    if (window && !m_ended) window->exec();
    return m_result;
}
