#include "winsys/Edit.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "winsys/QtText.hpp"

void CEdit::SetWindowText(const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_control)) line->setText(ToQt(text));
    if (auto* box = qobject_cast<QPlainTextEdit*>(m_control)) {
        QString lines = ToQt(text);
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // a multi-line box breaks lines at CR LF
        box->setPlainText(lines);
    }
}

std::string CEdit::GetWindowText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_control)) return FromQt(line->text());
    if (auto* box = qobject_cast<QPlainTextEdit*>(m_control)) return FromQt(box->toPlainText());
    return {};
}
