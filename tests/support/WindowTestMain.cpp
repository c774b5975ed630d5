// Runs the window tests on Qt's offscreen platform, with HOME, the settings, the
// data folder and the current folder inside a temporary folder, never the user's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <filesystem>
#include <string>

#include "app/TrackloomApp.hpp"
#include "support/TempDir.hpp"
#include "support/TestProfile.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    static TempDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the settings are a file (Linux): inside the temporary folder. Windows keeps them in the
    // registry of the user, which the tests run under Wine find in their own prefix.
    qputenv("HOME", home.Path().c_str());
    qputenv("XDG_CONFIG_HOME", (home / "config").c_str());
    qputenv("XDG_DATA_HOME", (home / "data").c_str());
    const std::string runtime = home.MakeDir("runtime");
    // The toolkit warns about a runtime folder others can read.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    std::error_code error;
    std::filesystem::current_path(home.MakeDir("cwd"), error);
    if (error) return 1;

    QApplication qtApp(argc, argv);
    CTrackloomApp app;
    app.SetRegistryKey(TestProfileCompany());
    const int result = RUN_ALL_TESTS();
    RemoveTestProfile();
    return result;
}
