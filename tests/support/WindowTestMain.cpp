// Runs the window tests on Qt's offscreen platform, with HOME, the settings and
// the current folder inside a temporary folder, never the user's own.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/TrackloomApp.hpp"
#include "support/TempDir.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    static TempDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    const std::string runtime = home.MakeDir("runtime");
    chmod(runtime.c_str(), 0700);  // the toolkit warns about a runtime folder others can read
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (chdir(home.MakeDir("cwd").c_str()) != 0) return 1;

    QApplication qtApp(argc, argv);
    CTrackloomApp app;
    app.SetRegistryKey("Wrenfold");
    return RUN_ALL_TESTS();
}
