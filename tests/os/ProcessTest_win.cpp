// Starting a program whose path and command line hold names outside the ANSI code page.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "os/Process.hpp"
#include "support/TempDir.hpp"
#include "support/WideNames_win.hpp"

namespace {

namespace fs = std::filesystem;

bool WaitForFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (!ReadFileBytes(path).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// What Windows completes from the current folder and drive, and what it leaves alone.
TEST(ProcessTest, RelativePathsAreCompletedAsWindowsCompletesThem) {
    TempDir dir;
    const fs::path old = fs::current_path();
    fs::current_path(Utf8Path(dir.Path()));
    const std::string here = CurrentFolder();  // "Z:\...\": a drive, the folder, no separator at its end
    ASSERT_GT(here.size(), 3u);
    ASSERT_EQ(here[1], ':');
    const std::string drive = here.substr(0, 2);
    const std::pair<std::string, std::string> cases[] = {
        {"Music", here + "\\Music"},
        {".\\Music", here + "\\Music"},
        {"sub/Music", here + "\\sub\\Music"},
        {drive + "Music", here + "\\Music"},                 // drive-relative: that drive's current folder
        {here.substr(2) + "\\Music", here + "\\Music"},     // root-relative: the current drive
        {"C:\\Music\\..\\Album", "C:\\Music\\..\\Album"},  // full: as it stands
        {"C:/Music", "C:/Music"},
        {"\\\\server\\share\\Music", "\\\\server\\share\\Music"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(AbsolutePath(path), expected) << path;
    fs::current_path(old);
}

// The program from a CJK folder, and a command line that names an emoji file:
// the child writes the very file the command line names.
TEST(ProcessTest, ProgramAndCommandLineKeepTheirNames) {
    TempDir dir;
    const std::string folder = dir.MakeDir(kCjkFolder);
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
    const std::string program = folder + "\\cmd.exe";
    fs::copy_file(fs::path(system) / L"cmd.exe", Utf8Path(program));

    const std::string target = folder + "\\" + kEmojiSong + ".txt";
    const std::string line = "cmd.exe /c echo riff>\"" + target + "\"";
    ASSERT_TRUE(StartDetached(program, {}, line));
    ASSERT_TRUE(WaitForFile(target));
    EXPECT_EQ(ReadFileBytes(target).substr(0, 4), "riff");
    EXPECT_FALSE(StartDetached(folder + "\\missing.exe", {}, "missing.exe"));
}

}  // namespace
