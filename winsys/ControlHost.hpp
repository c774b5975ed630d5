#pragma once
// A window built from a dialog template: a dialog or the form view. Controls
// are reached by their ids; button clicks and list notifications reach OnCommand.

#include <memory>
#include <string>

class QWidget;
class ControlHost;
class CListBox;
class CEdit;

struct CDataExchange {
    bool m_bSaveAndValidate;  // true: controls to members; false: members to controls
    ControlHost* m_pHost;
};

class ControlHost {
public:
    explicit ControlHost(int templateId);
    virtual ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // The root widget and the control of an id; nullptr before the window exists.
    QWidget* GetRootWidget() const;
    QWidget* GetControl(int id) const;

    // Runs DoDataExchange in the given direction.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* pDX);

    // A button click (BN_CLICKED) or a list notification of control `id`.
    virtual bool OnCommand(int id, int notifyCode);
    // A key (VK_RETURN) pressed on control `id`, before the control sees it;
    // true when the host has handled it. The controls' own keys are left alone.
    virtual bool OnKeyDown(int id, int virtualKey);

    // Checks `check` and clears the other radio buttons from `first` to `last`.
    void CheckRadioButton(int first, int last, int check);
    bool IsDlgButtonChecked(int id) const;

protected:
    // Builds the template's controls into `root`, which this host then owns.
    void BuildWindow(std::unique_ptr<QWidget> root);
    void DestroyWindow();

private:
    struct Impl;
    int m_templateId;
    std::unique_ptr<Impl> d;
};

void DDX_Control(CDataExchange* pDX, int id, CListBox& list);
void DDX_Control(CDataExchange* pDX, int id, CEdit& edit);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
