// The user's own folder on Windows: %LOCALAPPDATA%\Trackloom\ when that is a
// full path; the player folder stays the one the players install into.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "os/OwnFolders.hpp"

namespace {

// LOCALAPPDATA as a test sets it, given back afterwards.
class OwnFoldersWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t buf[32768];
        const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", buf, 32768);
        if (n > 0 && n < 32768) m_saved = std::wstring(buf, n);
    }
    void TearDown() override { SetEnvironmentVariableW(L"LOCALAPPDATA", m_saved ? m_saved->c_str() : nullptr); }

    std::optional<std::wstring> m_saved;
};

TEST_F(OwnFoldersWindowsTest, TheUsersOwnFolderIsInTheLocalApplicationData) {
    struct Case {
        const wchar_t* value;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {L"C:\\Users\\u\\AppData\\Local", "C:\\Users\\u\\AppData\\Local\\Trackloom\\"},
        {L"C:\\Users\\u\\AppData\\Local\\\\", "C:\\Users\\u\\AppData\\Local\\Trackloom\\"},
        {L"D:\\", "D:\\Trackloom\\"},
        {L"\\\\server\\share\\u", "\\\\server\\share\\u\\Trackloom\\"},
        {L"AppData\\Local", std::nullopt},  // relative: it would depend on the current folder
        {L"C:AppData", std::nullopt},       // relative to the drive's current folder
        {L"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.value_or("(none)"));
        SetEnvironmentVariableW(L"LOCALAPPDATA", c.value);
        EXPECT_EQ(OwnDataFolder(), c.expected);
    }
    EXPECT_FALSE(UserHome());
    EXPECT_FALSE(UserConfigFolder());  // the settings are in the registry
    EXPECT_FALSE(PlayersRunThroughTheBridge());
}

}  // namespace
