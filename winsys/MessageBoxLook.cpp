#include "winsys/MessageBoxLook.hpp"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QIcon>
#include <QMessageBox>

void LookAsSystemWarning(QMessageBox& box) {
    box.setIcon(QMessageBox::Warning);
    // Desktop styles put the buttons at the right and give them icons; the system's box
    // centres its one button and draws no icon on it.
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->setIcon(QIcon());
        box.setDefaultButton(QMessageBox::Ok);
    }
}
