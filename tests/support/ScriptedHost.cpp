/*
 * Answers the program's modal calls from queues that the test fills beforehand, registering itself
 * as the modal host while it lives. An empty queue throws, so an unplanned window fails the test
 * instead of waiting for a user.
 */
#include "support/ScriptedHost.hpp"

#include <stdexcept>

#include "winsys/Dialog.hpp"

ScriptedHost::ScriptedHost() { SetModalHost(this); }

ScriptedHost::~ScriptedHost() { SetModalHost(nullptr); }

int ScriptedHost::RunDialog(CDialog& dialog) {
    dialog.CreateDialogWindow();
    dialog.OnInitDialog();
    if (dialogHandlers.empty()) throw std::logic_error("a dialog opened that the test did not expect");
    // Taken off the queue before it runs, so a handler that opens a second dialog gets the next
    // handler.
    auto handler = std::move(dialogHandlers.front());
    dialogHandlers.pop_front();
    handler(dialog);
    if (!dialog.HasEnded()) throw std::logic_error("the test's dialog handler did not end the dialog");
    return dialog.GetResult();
}

void ScriptedHost::ShowMessage(const std::string& text) { messages.push_back(text); }

std::optional<std::string> ScriptedHost::RunFileDialog(const FileDialogRequest& request) {
    // Recorded before the queue check, so even an unexpected request can be inspected.
    fileRequests.push_back(request);
    if (fileAnswers.empty()) throw std::logic_error("a file dialog opened that the test did not expect");
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedHost::RunFolderPicker(const FolderPickerRequest& request) {
    pickerRequests.push_back(request);
    if (pickerAnswers.empty()) throw std::logic_error("a folder picker opened that the test did not expect");
    auto answer = pickerAnswers.front();
    pickerAnswers.pop_front();
    return answer;
}
