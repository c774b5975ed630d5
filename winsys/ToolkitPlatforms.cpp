/*
 * Collects the platform names the toolkit could start with, by walking its plugin folders and
 * reading the keys each file declares.
 */
#include "winsys/ToolkitPlatforms.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include "winsys/QtText.hpp"

namespace {

// Where the toolkit looks for platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH, then the
// "platforms" folder of every library path (QT_PLUGIN_PATH and its own).
QStringList PlatformFolders() {
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    // An unset variable gives an empty string, which QDir would take for the current folder.
    if (!own.isEmpty()) folders << own;
    for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
    return folders;
}

}  // namespace

PlatformNames ToolkitPlatforms() {
    PlatformNames names;
    for (const QString& folder : PlatformFolders()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            // A file that is no plugin has empty metadata, so the chain below ends in an empty
            // array and adds nothing.
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
                names.insert(FromQt(key.toString().toLower()));
        }
    }
    return names;
}
