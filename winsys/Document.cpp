/*
 * Creates and owns the document, frame and view of a single-document program, and reads the file
 * name from the command line. The first OpenNewDocument makes the three in that order and links
 * them; once a document exists, a call only runs its OnNewDocument again.
 */
#include "winsys/Document.hpp"

#include "os/CommandLine.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/FormView.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/WinApp.hpp"

// The document has no content: opening a file reads nothing of it and leaves the
// document untitled.
void CDocument::OnFileOpen() {
    CFileDialog dialog(true, "", "", "All Files (*.*)|*.*||");
    dialog.m_title = "Open";
    dialog.DoModal();
}

CSingleDocTemplate::CSingleDocTemplate(int resourceId, std::function<std::unique_ptr<CDocument>()> makeDocument,
                                       std::function<std::unique_ptr<CFrameWnd>()> makeFrame,
                                       std::function<std::unique_ptr<CFormView>()> makeView)
    : m_resourceId(resourceId),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    m_view.reset();
    m_frame.reset();
    // The document goes last because the frame was given a pointer to it as a command target.
    m_document.reset();
}

bool CSingleDocTemplate::OpenNewDocument() {
    if (m_document) return m_document->OnNewDocument();
    m_document = m_makeDocument();
    if (!m_document || !m_document->OnNewDocument()) return false;
    m_frame = m_makeFrame();
    if (!m_frame || !m_frame->LoadFrame(m_resourceId)) return false;
    m_view = m_makeView();
    if (!m_view) return false;
    // The frame gets plain pointers; the template keeps ownership of both targets.
    m_frame->SetCommandTargets(m_view.get(), m_document.get());
    m_frame->SetWindowText("Untitled - " + LoadAppTitle());
    m_view->Create(m_frame.get());
    return true;
}

void CCommandLineInfo::Parse(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // Only the first argument that is no flag counts: "-x a.txt b.txt" opens a.txt, and b.txt
        // is ignored.
        if (!IsCommandLineFlag(arg) && m_strFileName.empty()) {
            m_strFileName = arg;
            m_nShellCommand = FileOpen;
        }
    }
}
