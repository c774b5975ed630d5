#pragma once
// The Open and Save file dialogs, and the folder picker.

#include <string>

class CFileDialog {
public:
    // `filter` in the "Name|pattern|Name|pattern||" notation.
    CFileDialog(bool openFileDialog, const std::string& defaultExt, const std::string& fileName,
                const std::string& filter);

    std::string m_title;
    std::string m_initialDir;
    bool m_confirmOverwrite = false;

    int DoModal();  // IDOK or IDCANCEL
    std::string GetPathName() const { return m_pathName; }

private:
    bool m_open;
    std::string m_defaultExt;
    std::string m_fileName;
    std::string m_filter;
    std::string m_pathName;
};

// The folder picker: on IDOK, GetPathName gives the folder, a separator and "-",
// so callers drop the last character (or cut at the last separator).
class CFolderPicker {
public:
    std::string m_title;
    std::string m_initialDir;

    int DoModal();
    std::string GetPathName() const { return m_pathName; }

private:
    std::string m_pathName;
};
