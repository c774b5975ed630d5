#pragma once
// A view that is a form on a dialog template, placed in the frame's client area.

#include "winsys/CmdTarget.hpp"
#include "winsys/ControlHost.hpp"

class CFrameWnd;

class CFormView : public ControlHost, public CCmdTarget {
public:
    explicit CFormView(int templateId);
    ~CFormView() override;

    // Builds the form into `frame` (or as a window of its own when null) and runs
    // the first initial update.
    void Create(CFrameWnd* frame);
    virtual void OnInitialUpdate();
    // Called after each paint of the form, queued so that it never runs inside a paint.
    virtual void OnDraw();

    CFrameWnd* GetParentFrame() const { return m_frame; }
    bool OnCmdMsg(int) override { return false; }

private:
    CFrameWnd* m_frame = nullptr;
};
