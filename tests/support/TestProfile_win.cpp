/*
 * Keeps each test process's settings under a registry key named with its process id.
 */
#include "support/TestProfile.hpp"

#include <process.h>

#include <QSettings>
#include <QString>

const std::string& TestProfileCompany() {
    static const std::string company = "Wrenfold Test " + std::to_string(_getpid());
    return company;
}

void RemoveTestProfile() {
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    // Removing from the parent key takes the company key with everything below it.
    software.remove(QString::fromStdString(TestProfileCompany()));
}

std::string OwnPlayerFolderOfTheTests() { return "c:/Program Files/MusicMatch/MusicMatch Jukebox/"; }
