#include "support/ViewFixture.hpp"

#include <QSettings>
#include <cstdlib>
#include <filesystem>

#include "app/Globals.hpp"
#include "winsys/WinApp.hpp"

namespace {
QSettings ProgramSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Wrenfold"),
                     QStringLiteral("Trackloom"));
}
}  // namespace

void ViewFixture::SetUp() {
    std::filesystem::remove(SettingsPath());
    g_szStartupFile.clear();
    g_bFirstDraw = 1;
    RestartView();
}

void ViewFixture::TearDown() {
    view.reset();
    std::filesystem::remove(SettingsPath());
}

void ViewFixture::RestartView() {
    view.reset();
    view = std::make_unique<CTrackloomView>();
    view->Create(nullptr);
}

CAlbum& ViewFixture::AddAlbum(const std::string& name, const std::string& path, const std::vector<SongSpec>& songs,
                              int selected) {
    CAlbum& album = view->m_albums[view->m_nAlbums++];
    album.SetName(name);
    album.SetPath(path);
    album.m_bSelected = selected;
    for (const SongSpec& s : songs) {
        album.AddSong(s.name, s.track);
        album.SetSongFlags(album.m_nSongs - 1, s.flags);
    }
    return album;
}

std::vector<std::string> ViewFixture::RowTexts() const {
    std::vector<std::string> rows;
    for (int i = 0; i < view->m_listAlbums.GetCount(); ++i) rows.push_back(view->m_listAlbums.GetText(i));
    return rows;
}

std::vector<std::string> ViewFixture::AlbumNamesInSlots() const {
    std::vector<std::string> names;
    for (int i = 0; i < view->m_nAlbums; ++i) names.push_back(view->m_albums[i].m_pszName);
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
