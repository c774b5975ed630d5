#include "support/ViewFixture.hpp"

#include <QSettings>
#include <cstdlib>
#include <filesystem>

#include "app/Globals.hpp"
#include "support/TestProfile.hpp"
#include "winsys/WinApp.hpp"

namespace {
// The program's settings as the tests' folder holds them (where they are a file),
// whatever folder the program last gave the toolkit.
QSettings ProgramSettings() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"))
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(config));
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(TestProfileCompany()),
                     QStringLiteral("Trackloom"));
}

// Every test starts without settings: none in the file (Linux) nor in the registry (Windows).
void ClearSettings(const std::string& settingsFile) {
    // A test may leave a FIFO in the file's place, which the toolkit would wait on for good.
    std::error_code error;
    if (std::filesystem::exists(settingsFile, error) && !std::filesystem::is_regular_file(settingsFile, error))
        std::filesystem::remove(settingsFile, error);
    ProgramSettings().clear();
    std::filesystem::remove(settingsFile, error);
}
}  // namespace

void ViewFixture::SetUp() {
    ClearSettings(SettingsPath());
    g_szStartupFile.clear();
    g_bFirstDraw = 1;
    RestartView();
}

void ViewFixture::TearDown() {
    view.reset();
    ClearSettings(SettingsPath());
}

void ViewFixture::RestartView() {
    view.reset();
    view = std::make_unique<CTrackloomView>();
    view->Create(nullptr);
}

CAlbum& ViewFixture::AddAlbum(const std::string& name, const std::string& path, const std::vector<TestSong>& songs,
                              int selected) {
    return AddAlbumTo(view->m_table, name, path, songs, selected);
}

std::vector<std::string> ViewFixture::RowTexts() const {
    std::vector<std::string> rows;
    for (int i = 0; i < view->m_listAlbums.GetCount(); ++i) rows.push_back(view->m_listAlbums.GetText(i));
    return rows;
}

std::vector<std::string> ViewFixture::AlbumNamesInSlots() const {
    std::vector<std::string> names;
    for (int i = 0; i < view->m_table.m_nAlbums; ++i) names.push_back(view->m_table.m_albums[i].m_pszName);
    return names;
}

std::string ViewFixture::SettingsPath() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Wrenfold/Trackloom.conf"; }

std::string ViewFixture::Setting(const std::string& entry) {
    return ProgramSettings().value(QString::fromStdString("General/" + entry)).toString().toStdString();
}

void ViewFixture::WriteSetting(const std::string& entry, const std::string& value) {
    QSettings settings = ProgramSettings();
    settings.setValue(QString::fromStdString("General/" + entry), QString::fromStdString(value));
    settings.sync();
}
