#pragma once
// The document of a single-document program, its template and the command line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winsys/CmdTarget.hpp"

class CFrameWnd;
class CFormView;

class CDocument : public CCmdTarget {
public:
    ~CDocument() override = default;
    virtual bool OnNewDocument() { return true; }
    // Writes (storing) or reads the document's content; the bytes are the file's.
    virtual void Serialize(bool storing, std::string& bytes) {
        (void)storing;
        (void)bytes;
    }
    // The document handles no command of its own: its empty content is never written to a file.
    bool OnCmdMsg(int) override { return false; }

    // Ctrl+O: the framework's open of a document file, which reads nothing of it.
    void OnFileOpen();
};

// Creates the document, the frame and the view of a single-document program.
class CSingleDocTemplate {
public:
    CSingleDocTemplate(int resourceId, std::function<std::unique_ptr<CDocument>()> makeDocument,
                       std::function<std::unique_ptr<CFrameWnd>()> makeFrame,
                       std::function<std::unique_ptr<CFormView>()> makeView);
    ~CSingleDocTemplate();

    // Creates the three, or only renews the document when they exist.
    bool OpenNewDocument();
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    CDocument* GetDocument() const { return m_document.get(); }
    CFormView* GetView() const { return m_view.get(); }

private:
    int m_resourceId;
    std::function<std::unique_ptr<CDocument>()> m_makeDocument;
    std::function<std::unique_ptr<CFrameWnd>()> m_makeFrame;
    std::function<std::unique_ptr<CFormView>()> m_makeView;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
    std::unique_ptr<CFormView> m_view;  // destroyed before the frame that holds its window
};

// The framework's standard command-line parsing: flags ("-x", and "/x" where that
// names no file) have no effect; the first other argument is the file name.
struct CCommandLineInfo {
    enum ShellCommand { FileNew, FileOpen };
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;

    void Parse(const std::vector<std::string>& args);
};
