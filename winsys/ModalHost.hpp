#pragma once
// Every modal interaction goes through one host: dialogs, message boxes, file
// dialogs and the folder picker. The default host is Qt's; tests install a
// scripted one.

#include <optional>
#include <string>

class CDialog;
class QWidget;

struct FileDialogRequest {
    bool open = true;
    std::string title;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;  // added to a name typed without extension (save)
    std::string filter;      // "Name (*.x)|*.x|All Files (*.*)|*.*||"
    bool confirmOverwrite = false;  // save: ask before replacing an existing file
};

struct FolderPickerRequest {
    std::string title;
    std::string initialDir;
};

class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Builds the dialog's widgets, runs OnInitDialog and the dialog; returns its result.
    virtual int RunDialog(CDialog& dialog) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;
    // The chosen folder, a separator and "-", or nothing when cancelled.
    virtual std::optional<std::string> RunFolderPicker(const FolderPickerRequest& request) = 0;
};

ModalHost& CurrentModalHost();
// The owner of a new dialog or message box, which is centred over it: the dialog
// open at the time, else the main window.
QWidget* ModalOwner();
// Installs a host; nullptr puts Qt's back.
void SetModalHost(ModalHost* host);

// A modal message box with the caption "Trackloom", a warning icon and OK.
void AfxMessageBox(const std::string& text);
