#pragma once
// A text box: single-line, or multi-line, read-only and wrapping.

#include <string>

class QWidget;

class CEdit {
public:
    void Attach(QWidget* control) { m_control = control; }
    QWidget* GetWidget() const { return m_control; }
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

private:
    QWidget* m_control = nullptr;
};
