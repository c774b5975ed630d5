// The launch where Windows differs: a player folder that refuses the playlist
// leaves it in %LOCALAPPDATA%\Trackloom\, and an empty player folder is the
// current folder.

#include <windows.h>

#include <filesystem>
#include <optional>

#include "playlist/DefaultPlayerFolder.hpp"
#include "support/LaunchFixture.hpp"

namespace {

// LOCALAPPDATA pointed into the test's folder, given back afterwards.
class LaunchWindowsTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        wchar_t buf[32768];
        const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", buf, 32768);
        if (n > 0 && n < 32768) m_saved = std::wstring(buf, n);
        localAppData = Native("local");
        dir.MakeDir("local");
        SetEnvironmentVariableW(L"LOCALAPPDATA", Utf8Path(localAppData).wstring().c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"LOCALAPPDATA", m_saved ? m_saved->c_str() : nullptr); }

    std::string localAppData;
    std::optional<std::wstring> m_saved;
};

// Windows refuses to write a read-only MyList.m3u as it refuses Program Files to
// a user: the playlist goes to the user's own folder, made when needed, and the
// file in the player folder stays as it was.
TEST_F(LaunchWindowsTest, APlayerFolderThatRefusesThePlaylistLeavesItInTheUsersOwnFolder) {
    AddTwoAlbums();
    const std::string old = dir.WriteFile("player/MyList.m3u", "old list");
    namespace fs = std::filesystem;
    fs::permissions(Utf8Path(old), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string own = localAppData + "\\Trackloom\\MyList.m3u";
    EXPECT_EQ(WritePlaylist(table, BuildAlbumListRows(table).selected, false, playerFolder, messages), own);
    EXPECT_EQ(ReadFileBytes(own), "/music/A/only.mp3\r\n\r\n/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n");
    EXPECT_EQ(ReadFileBytes(old), "old list");
    EXPECT_TRUE(messages.texts.empty());
    fs::permissions(Utf8Path(old), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(LaunchWindowsTest, AMissingPlayerFolderKeepsTheMessage) {
    AddTwoAlbums();
    EXPECT_FALSE(WritePlaylist(table, BuildAlbumListRows(table).selected, false, Native("missing\\"), messages));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + Native("missing\\") + "MyList.m3u for write"});
    EXPECT_FALSE(FileExists(localAppData + "\\Trackloom"));
}

// Windows keeps the written meaning of an empty player folder: the current folder.
TEST_F(LaunchWindowsTest, AnEmptyPlayerFolderStaysEmpty) {
    EXPECT_EQ(PlayerFolderOfSetting(""), "");
    EXPECT_EQ(LaunchPlayerFolder("", messages), "");
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
