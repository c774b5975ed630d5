#include "winsys/WinApp.hpp"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "res/Resource.hpp"
#include "res/Templates.hpp"
#include "os/Display.hpp"
#include "os/FileOps.hpp"
#include "os/OutsideText.hpp"
#include "os/OwnFolders.hpp"
#include "winsys/Document.hpp"
#include "winsys/FontConfigStart.hpp"
#include "winsys/FrameWnd.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ToolkitPlatforms.hpp"
#include "os/TextFile.hpp"

namespace {

CWinApp* g_app = nullptr;

// The toolkit sees none of the user's arguments (its own options such as "-session"
// would swallow the start-up file): only the program name and the platform we found.
std::vector<std::string> ToolkitArguments(const char* programName, const std::string& platform) {
    std::vector<std::string> args{programName ? programName : "trackloom"};
    if (!platform.empty()) args.insert(args.end(), {"-platform", platform});
    return args;
}

// A text goes into the profile as a string where the local encoding holds it
// unchanged, else as its bytes, so a path that is not UTF-8 comes back whole.
QVariant ProfileValue(const std::string& text) {
    const QString string = ToQt(text);
    if (FromQt(string) == text) return string;
    return ToBytes(text);
}

// An entry's key as the settings file spells it: "Last Config" is "Last%20Config".
QByteArray EscapedKey(const std::string& entry) {
    QByteArray key;
    for (const unsigned char c : entry) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') key += static_cast<char>(c);
        else key += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return key;
}

// The value of `section`/`entry` exactly as its line in the settings file has it.
// The file's reader takes an unquoted value with a comma for a list; a hand-edited
// "MM_Path=/opt/My Player, v2/" means the text as written.
std::optional<std::string> ValueAsWritten(const QString& fileName, const std::string& section, const std::string& entry) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The file's own "[General]" is its top level; a section of that name is "[%General]".
    const QByteArray wantedSection = "[" + (section == "General" ? QByteArray("%General") : EscapedKey(section)) + "]";
    const QByteArray wantedKey = EscapedKey(entry);
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            inSection = line == wantedSection;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inSection && equals > 0 && line.left(equals).trimmed() == wantedKey)
            return FromBytes(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::string ProfileText(const QSettings& settings, const std::string& section, const std::string& entry,
                        const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray) return FromBytes(value.toByteArray());
    if (value.typeId() == QMetaType::QStringList) {
        if (auto written = ValueAsWritten(settings.fileName(), section, entry)) return *written;
        return FromQt(value.toStringList().join(QStringLiteral(", ")));
    }
    return FromQt(value.toString());
}

// On Linux the profile is a file in the user's settings folder; on Windows it is the registry.
#ifdef Q_OS_WIN
constexpr bool kProfileIsAFile = false;
#else
constexpr bool kProfileIsAFile = true;
#endif

// The user's profile, or none: where it is a file, none without a settings folder
// (no absolute home), and none when its file is no regular file, as the settings
// reader would open a FIFO blocking and wait for ever. Without it the defaults
// hold and writes are dropped. The toolkit is given the folder itself: it would
// take a relative XDG_CONFIG_HOME, or HOME, from the current folder, and "/.config"
// without a HOME.
std::unique_ptr<QSettings> OpenProfile(const std::string& key) {
    if (kProfileIsAFile) {
        const std::optional<std::string> folder = UserConfigFolder();
        if (!folder || IsOtherThanRegularFile(*folder + "/" + key + "/" + LoadAppTitle() + ".conf")) return nullptr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, PathToQt(*folder));
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ToQt(key), ToQt(LoadAppTitle()));
}

// While the toolkit runs, an exit() (the toolkit's own, when the connection to the
// display breaks) ends the process at once with exit code 1. An orderly end would
// destroy the windows, which the global application object holds, after the display
// is gone, and crash.
bool g_toolkitRunning = false;

void EndAtOnceWhileTheToolkitRuns() {
    if (!g_toolkitRunning) return;
    std::fflush(nullptr);
    std::_Exit(1);
}

class ToolkitRun {
public:
    ToolkitRun() {
        static const bool registered = std::atexit(EndAtOnceWhileTheToolkitRuns) == 0;
        (void)registered;
        g_toolkitRunning = true;
    }
    ~ToolkitRun() { g_toolkitRunning = false; }
    ToolkitRun(const ToolkitRun&) = delete;
    ToolkitRun& operator=(const ToolkitRun&) = delete;
};

}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

std::string LoadAppTitle() { return LoadResourceString(IDS_APP_TITLE); }

int CWinApp::ExitInstance() {
    // The framework writes its recent-file list back at a normal end.
    if (m_maxRecentFiles > 0) {
        if (const auto settings = OpenProfile(m_registryKey)) {
            settings->remove(QStringLiteral("Recent File List"));
            for (size_t i = 0; i < m_recentFiles.size(); ++i)
                settings->setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), ProfileValue(m_recentFiles[i]));
            if (m_previewPages != 0) settings->setValue(QStringLiteral("Settings/PreviewPages"), m_previewPages);
            settings->sync();
        }
    }
    m_docTemplate.reset();
    m_pMainWnd = nullptr;  // the template owned the main window: nothing may reach it now
    return 0;
}

bool CWinApp::OnCmdMsg(int id) {
    if (id == ID_FILE_NEW) {
        OnFileNew();
        return true;
    }
    if (id == ID_FILE_OPEN) {
        OnFileOpen();
        return true;
    }
    return false;
}

void CWinApp::SetRegistryKey(const std::string& key) { m_registryKey = key; }

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
    const auto settings = OpenProfile(m_registryKey);
    const QVariant value = settings ? settings->value(ToQt(section + "/" + entry)) : QVariant();
    // A hidden NUL would make the text name another file than the one it shows.
    return value.isValid() ? std::string(TextBeforeNul(ProfileText(*settings, section, entry, value))) : defaultValue;
}

int CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const {
    const auto settings = OpenProfile(m_registryKey);
    if (!settings) return defaultValue;
    bool ok = false;
    const int value = settings->value(ToQt(section + "/" + entry)).toInt(&ok);
    return ok ? value : defaultValue;
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
    const auto settings = OpenProfile(m_registryKey);
    if (!settings) return false;
    settings->setValue(ToQt(section + "/" + entry), ProfileValue(value));
    settings->sync();  // a player start ends the process without any shutdown
    return settings->status() == QSettings::NoError;
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    const auto settings = OpenProfile(m_registryKey);
    if (!settings) return false;
    settings->setValue(ToQt(section + "/" + entry), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void CWinApp::LoadStdProfileSettings(int count) {
    m_maxRecentFiles = count;
    m_recentFiles.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string file = GetProfileString("Recent File List", "File" + std::to_string(i), "");
        if (!file.empty()) m_recentFiles.push_back(file);
    }
    m_previewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) { m_docTemplate = std::move(docTemplate); }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const { info.Parse(m_args); }

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info) {
    if (info.m_nShellCommand != CCommandLineInfo::FileNew || !m_docTemplate) return false;
    if (!m_docTemplate->OpenNewDocument()) return false;
    m_pMainWnd = m_docTemplate->GetFrame();
    return true;
}

void CWinApp::OnFileNew() {
    if (m_docTemplate) m_docTemplate->OpenNewDocument();
}

void CWinApp::OnFileOpen() {
    if (m_docTemplate && m_docTemplate->GetDocument()) m_docTemplate->GetDocument()->OnFileOpen();
}

int AfxWinMain(int argc, char** argv) {
    const std::optional<std::string> platform = FindDisplayPlatform(ToolkitPlatforms);
    if (!platform) {
        std::fprintf(stderr, "trackloom: no display found; set DISPLAY (X11) or WAYLAND_DISPLAY to start the window\n");
        return 2;
    }
    TreatFileSizeLimitAsError();
    // Read while the toolkit connects to the display and loads its plugins.
    const std::jthread fontConfig = StartReadingFontConfig();
    std::vector<std::string> qtArgs = ToolkitArguments(argc > 0 ? argv[0] : nullptr, *platform);
    std::vector<char*> qtArgv;
    for (std::string& a : qtArgs) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgs.size());
    QApplication qtApp(qtArgc, qtArgv.data());

    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    QApplication::setApplicationName(ToQt(LoadAppTitle()));
    QGuiApplication::setDesktopFileName(QStringLiteral(TRACKLOOM_APP_ID));
    app->SetArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    bool started = false;
    {
        const ToolkitRun run;
        if ((started = app->InitInstance())) QApplication::exec();
    }
    const int code = app->ExitInstance();
    return started ? code : 0;
}
