#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "playlist/DefaultPlayerFolder.hpp"
#include "support/CoreFixture.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace {

// HOME and XDG_DATA_HOME as a test sets them, given back afterwards.
class DefaultPlayerFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (dir / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i]) setenv(kNames[i], m_saved[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    static std::string LinkTarget(const std::string& path) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        return error ? std::string("(no link)") : target.string();
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // A stand-in for the installed bridge: any program file will do.
    std::string Bridge() const {
        const std::string bridge = dir.WriteFile("share/trackloom/player-bridge", "#!/bin/sh\n");
        chmod(bridge.c_str(), 0755);
        return bridge;
    }

    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME"};
    TempDir dir;
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(DefaultPlayerFolderTest, TheDefaultFolderIsInTheUsersDataFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> dataHome;
        std::string home;
        std::string expected;
    };
    const std::string home = dir / "home";
    const Case cases[] = {
        {"no XDG_DATA_HOME", std::nullopt, home, home + "/.local/share/trackloom/player/"},
        {"an empty one", "", home, home + "/.local/share/trackloom/player/"},
        {"a relative one, which counts for nothing", "data", home, home + "/.local/share/trackloom/player/"},
        {"an absolute one", "/var/data", home, "/var/data/trackloom/player/"},
        {"one with a separator at its end", "/var/data//", home, "/var/data/trackloom/player/"},
        {"the root as home", std::nullopt, "/", "/.local/share/trackloom/player/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dataHome) setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(DefaultPlayerFolder(), c.expected);
        EXPECT_EQ(OwnPlayerFolder(), c.expected);
    }
}

// On Linux an empty player folder (the Path Selector's OK on a cleared field) is
// the program's own, as no value is; a folder the user typed stays as it is.
TEST_F(DefaultPlayerFolderTest, AnEmptyPlayerFolderIsTheProgramsOwn) {
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const std::string own = dir / "data/trackloom/player/";
    EXPECT_EQ(PlayerFolderOfSetting(""), own);
    for (const std::string chosen : {"/opt/player/", " ", "Players"}) EXPECT_EQ(PlayerFolderOfSetting(chosen), chosen);
    RecordedMessages messages;
    EXPECT_EQ(LaunchPlayerFolder("", messages), own);
    EXPECT_EQ(LaunchPlayerFolder("/opt/player/", messages), "/opt/player/");
    EXPECT_TRUE(messages.texts.empty());
}

// Without an absolute home (HOME unset or relative, and a user the user database
// does not know) there is no player folder: a launch says so and runs nothing.
// The Windows default folder is never the default here: it would be taken from
// the current folder, where anyone may have put a "c:/Program Files/...".
TEST_F(DefaultPlayerFolderTest, WithoutAnAbsoluteHomeALaunchHasNoPlayerFolder) {
    constexpr uid_t kUnknownUser = 4242421;
    if (geteuid() != 0) GTEST_SKIP() << "becoming a user the user database does not know needs root";
    if (getpwuid(kUnknownUser)) GTEST_SKIP() << "the user database knows user " << kUnknownUser;
    EXPECT_TRUE(RunAs({kUnknownUser, kUnknownUser, {}}, [] {
        for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
            SCOPED_TRACE(home ? home : "(unset)");
            if (home) setenv("HOME", home, 1);
            else unsetenv("HOME");
            EXPECT_FALSE(OwnPlayerFolder());
            EXPECT_EQ(DefaultPlayerFolder(), "");
            EXPECT_EQ(PlayerFolderOfSetting(""), "");
            RecordedMessages messages;
            EXPECT_FALSE(LaunchPlayerFolder("", messages));
            EXPECT_EQ(messages.texts, std::vector<std::string>{
                                          "There is no player folder: no home folder was found to keep Trackloom's "
                                          "own in.\nChoose the player's folder with Options, Set Path to Music "
                                          "Player."});
            EXPECT_EQ(LaunchPlayerFolder("/opt/player/", messages), "/opt/player/");  // a chosen folder still plays
            EXPECT_EQ(messages.texts.size(), 1u);
        }
        return !::testing::Test::HasFailure();
    }));
}

TEST_F(DefaultPlayerFolderTest, TheFolderIsMadePrivateAndThePlayerNameLinkedToTheBridge) {
    const std::string bridge = Bridge();
    const std::string folder = dir / "home/.local/share/trackloom/player/";
    ASSERT_TRUE(PreparePlayerFolder(folder, 1, bridge));
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(dir / "home/.local"), 0700u);
    EXPECT_EQ(LinkTarget(folder + "mmjb.exe"), bridge);
    EXPECT_FALSE(FileExists(folder + "wmplayer.exe"));  // only the player that starts

    ASSERT_TRUE(PreparePlayerFolder(folder, 0, bridge));
    EXPECT_EQ(LinkTarget(folder + "wmplayer.exe"), bridge);
    EXPECT_EQ(EntriesIn(folder), 2);
}

TEST_F(DefaultPlayerFolderTest, WhatStandsUnderThePlayerNameStays) {
    const std::string bridge = Bridge();
    const std::string folder = dir.MakeDir("player") + "/";
    const std::string own = dir.WriteFile("player/mmjb.exe", "my own player");
    ASSERT_TRUE(PreparePlayerFolder(folder, 1, bridge));
    EXPECT_EQ(ReadFileBytes(own), "my own player");
    EXPECT_EQ(LinkTarget(own), "(no link)");

    // A link of the user's own that leads nowhere (a drive not mounted) stays too.
    ASSERT_EQ(symlink("/media/stick/player", (folder + "wmplayer.exe").c_str()), 0);
    ASSERT_TRUE(PreparePlayerFolder(folder, 0, bridge));
    EXPECT_EQ(LinkTarget(folder + "wmplayer.exe"), "/media/stick/player");
}

// After the program moved (installed elsewhere, or its source tree gone) the link follows it.
TEST_F(DefaultPlayerFolderTest, ALinkToABridgeThatHasGoneIsMadeAnew) {
    const std::string bridge = Bridge();
    const std::string folder = dir.MakeDir("player") + "/";
    ASSERT_EQ(symlink("/usr/local/share/trackloom/gone/player-bridge", (folder + "mmjb.exe").c_str()), 0);
    ASSERT_TRUE(PreparePlayerFolder(folder, 1, bridge));
    EXPECT_EQ(LinkTarget(folder + "mmjb.exe"), bridge);
}

TEST_F(DefaultPlayerFolderTest, WithoutABridgeOrAKnownPlayerOnlyTheFolderIsMade) {
    const std::string folder = dir / "a/b/";
    ASSERT_TRUE(PreparePlayerFolder(folder, 1, std::nullopt));
    EXPECT_EQ(EntriesIn(folder), 0);
    ASSERT_TRUE(PreparePlayerFolder(folder, 7, Bridge()));
    EXPECT_EQ(EntriesIn(folder), 0);
}

TEST_F(DefaultPlayerFolderTest, AFolderThatCannotBeMadeFails) {
    dir.WriteFile("file", "x");
    EXPECT_FALSE(PreparePlayerFolder(dir / "file/player/", 1, Bridge()));
    EXPECT_FALSE(PreparePlayerFolder(dir / "file/", 1, Bridge()));
}

// A launch prepares the program's own folder only, never one the user chose.
TEST_F(DefaultPlayerFolderTest, OnlyTheProgramsOwnFolderIsPrepared) {
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    for (const std::string& chosen : {dir / "chosen/", dir / "data/trackloom/player", dir / "data/trackloom/"}) {
        SCOPED_TRACE(chosen);
        PrepareDefaultPlayerFolder(chosen, 1);
        EXPECT_FALSE(FileExists(chosen));
    }
    EXPECT_FALSE(FileExists(dir / "data"));
    PrepareDefaultPlayerFolder(dir / "data/trackloom/player/", 1);
    EXPECT_EQ(Mode(dir / "data/trackloom/player/"), 0700u);
}

}  // namespace
