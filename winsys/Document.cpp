#include "winsys/Document.hpp"

#include "res/Resource.hpp"
#include "winsys/FileDialog.hpp"
#include "winsys/FileOps.hpp"
#include "winsys/FormView.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/ModalHost.hpp"
#include "winsys/MessageText.hpp"
#include "winsys/TextFile.hpp"
#include "winsys/WinApp.hpp"

bool CDocument::OnCmdMsg(int id) {
    if (id == ID_FILE_SAVE) {
        OnFileSave();
        return true;
    }
    return false;
}

// The document has no content: opening a file reads nothing of it and leaves the
// document untitled, so a later save can never empty that file without a question.
void CDocument::OnFileOpen() {
    CFileDialog dialog(true, "", "", "All Files (*.*)|*.*||");
    dialog.m_title = "Open";
    dialog.DoModal();
}

// Always through Save As, whose dialog asks before replacing an existing file.
void CDocument::OnFileSave() {
    CFileDialog dialog(false, "", "", "All Files (*.*)|*.*||");
    dialog.m_title = "Save As";
    dialog.m_confirmOverwrite = true;
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    std::string bytes;
    Serialize(true, bytes);
    const SaveResult result = SaveFileSafely(path, bytes);
    if (result == SaveResult::OpenFailed) {
        AfxMessageBox(FormatMessageText("Can't open %s for write", path));
        return;
    }
    if (result == SaveResult::WriteFailed) {
        AfxMessageBox(FormatMessageText("Can't write %s", path));
        return;
    }
    SetPathName(path);
}

void CDocument::SetPathName(const std::string& path) {
    m_pathName = path;
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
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
    m_frame->SetCommandTargets(m_view.get(), m_document.get());
    m_frame->SetWindowText("Untitled - " + LoadAppTitle());
    m_view->Create(m_frame.get());
    return true;
}

namespace {

// Windows flags begin with "-" or "/". Here "/" also begins every absolute path,
// so "/" makes a flag only for a single word such as "/p" or "/dde" that names
// no existing file.
bool IsFlag(const std::string& arg) {
    if (arg.empty()) return false;
    if (arg[0] == '-') return true;
    if (arg[0] != '/' || arg.find('/', 1) != std::string::npos) return false;
    return !PathExists(arg);
}

}  // namespace

void CCommandLineInfo::Parse(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (IsFlag(arg)) {
            m_flags.push_back(arg.substr(1));
        } else if (m_strFileName.empty()) {
            m_strFileName = arg;
            m_nShellCommand = FileOpen;
        }
    }
}
