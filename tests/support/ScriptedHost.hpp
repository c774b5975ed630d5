#pragma once
// A modal host for tests: records every message, answers file dialogs and folder
// pickers from queues, and hands each live dialog to a function of the test.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "winsys/Dialog.hpp"
#include "winsys/ModalHost.hpp"

class ScriptedHost : public ModalHost {
public:
    ScriptedHost();
    ~ScriptedHost() override;

    std::vector<std::string> messages;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<FolderPickerRequest> pickerRequests;
    std::deque<std::optional<std::string>> fileAnswers;    // nullopt: cancel
    std::deque<std::optional<std::string>> pickerAnswers;  // "folder/-", or nullopt: cancel
    // Works the dialog's real controls and ends it through OnOK or OnCancel.
    std::deque<std::function<void(CDialog&)>> dialogHandlers;

    int RunDialog(CDialog& dialog) override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> RunFolderPicker(const FolderPickerRequest& request) override;
};
