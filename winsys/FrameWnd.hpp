#pragma once
// The main frame window: menu, accelerators, icon and the caption. Commands go
// to the view first, then the document, then the application.

#include <memory>
#include <string>

class QWidget;
class CCmdTarget;

// The window's outer size, frame included.
struct CREATESTRUCT {
    int cx = 0;
    int cy = 0;
};

class CFrameWnd {
public:
    CFrameWnd();
    virtual ~CFrameWnd();
    CFrameWnd(const CFrameWnd&) = delete;
    CFrameWnd& operator=(const CFrameWnd&) = delete;

    virtual bool PreCreateWindow(CREATESTRUCT& cs);

    // Creates the window with menu, accelerators and icon of `resourceId`.
    bool LoadFrame(int resourceId);
    // A key ("F1", "Ctrl+S") that sends command `id` while the frame is active.
    void AddAccelerator(const char* keys, int id);
    void SetCommandTargets(CCmdTarget* view, CCmdTarget* document);
    void SetViewWidget(QWidget* view);
    void RouteCommand(int id);

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void ShowWindow();
    void UpdateWindow();
    QWidget* GetWidget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
