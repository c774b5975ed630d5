#pragma once
// A modal dialog on a template. Values go in before DoModal and come out only
// when it returns IDOK; OK runs the data exchange from the controls first.

#include <memory>

#include "winsys/ControlHost.hpp"

class CDialog : public ControlHost {
public:
    explicit CDialog(int templateId);
    ~CDialog() override;

    int DoModal();

    virtual bool OnInitDialog();  // fills the controls from the members
    virtual void OnOK();          // reads the controls, ends with IDOK
    virtual void OnCancel();      // ends with IDCANCEL
    void EndDialog(int result);

    bool OnCommand(int id, int notifyCode) override;

    // Used by the modal hosts: build the hidden window, then run it.
    void CreateDialogWindow();
    int RunDialogWindow();
    bool HasEnded() const { return m_ended; }
    int GetResult() const { return m_result; }

private:
    bool m_ended = false;
    int m_result = 0;
};
