#pragma once
// The application object: start-up, the per-user profile, the document
// template and the framework's own commands.

#include <memory>
#include <string>
#include <vector>

#include "winsys/CmdTarget.hpp"

class CFrameWnd;
class CSingleDocTemplate;
struct CCommandLineInfo;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance() = 0;
    virtual int ExitInstance();
    bool OnCmdMsg(int id) override;

    // Profile: section and entry of the program's key "key/application".
    void SetRegistryKey(const std::string& key);
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue) const;
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value);

    // The recent-file list of `count` entries and the print-preview setting.
    void LoadStdProfileSettings(int count);

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(const CCommandLineInfo& info);

    void OnFileNew();
    void OnFileOpen();

    void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }
    CFrameWnd* m_pMainWnd = nullptr;

private:
    std::string m_registryKey;
    std::unique_ptr<CSingleDocTemplate> m_docTemplate;
    std::vector<std::string> m_args;
    std::vector<std::string> m_recentFiles;
    int m_maxRecentFiles = 0;
    int m_previewPages = 0;
};

CWinApp* AfxGetApp();

// The application title, string 57344.
std::string LoadAppTitle();

// Runs the program: checks for a display, creates the toolkit, then
// InitInstance, the message loop and ExitInstance.
int AfxWinMain(int argc, char** argv);
