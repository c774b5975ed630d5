/*
 * Runs the file and folder dialogs by packing the object's fields into a request for the current
 * modal host.
 */
#include "winsys/FileDialog.hpp"

#include "res/Resource.hpp"
#include "winsys/ModalHost.hpp"

CFileDialog::CFileDialog(bool openFileDialog, const std::string& defaultExt, const std::string& fileName,
                         const std::string& filter)
    : m_open(openFileDialog), m_defaultExt(defaultExt), m_fileName(fileName), m_filter(filter) {}

int CFileDialog::DoModal() {
    FileDialogRequest request{m_open, m_title, m_initialDir, m_fileName, m_defaultExt, m_filter, m_confirmOverwrite};
    const auto chosen = CurrentModalHost().RunFileDialog(request);
    // Cancelling leaves m_pathName untouched, so a reused object still returns its earlier choice.
    if (!chosen) return IDCANCEL;
    m_pathName = *chosen;
    return IDOK;
}

int CFolderPicker::DoModal() {
    const auto chosen = CurrentModalHost().RunFolderPicker(FolderPickerRequest{m_title, m_initialDir});
    if (!chosen) return IDCANCEL;
    // Nothing is appended here: the separator and "-" that callers cut off must come from the
    // host.
    m_pathName = *chosen;
    return IDOK;
}
