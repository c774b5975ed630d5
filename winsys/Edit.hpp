#pragma once
// A text box: single-line, or multi-line, read-only and wrapping.

#include <string>

class QWidget;

class CEdit {
public:
    // The control of an edit of the given styles (ES_...), for a window's template.
    // A multi-line box has its tab stops every `tabStopPixels`.
    static QWidget* CreateControl(QWidget* parent, unsigned style, int tabStopPixels);

    void Attach(QWidget* control) { m_control = control; }
    QWidget* GetWidget() const { return m_control; }
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

private:
    QWidget* m_control = nullptr;
};
