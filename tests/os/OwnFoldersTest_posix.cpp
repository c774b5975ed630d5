// The user's home and XDG folders: absolute paths or none, never a folder taken
// from the current folder or made under the root.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "os/OwnFolders.hpp"
#include "support/SavedEnvironment.hpp"
#include "support/Unprivileged.hpp"

namespace {

class OwnFoldersTest : public ::testing::Test {
protected:
    SavedEnvironment saved{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
};

// The home this test's user has in the user database.
std::optional<std::string> DatabaseHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? std::optional<std::string>(entry->pw_dir)
                                                              : std::nullopt;
}

TEST_F(OwnFoldersTest, AHomeIsHomeWhenAbsoluteElseTheUserDatabases) {
    const std::optional<std::string> database = DatabaseHome();
    if (!database) GTEST_SKIP() << "this test's user has no absolute home in the user database";
    struct Case {
        const char* what;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"an absolute HOME", "/home/u", "/home/u"},
        {"separators at its end", "/home/u//", "/home/u"},
        {"the root", "/", "/"},
        {"no HOME", std::nullopt, *database},
        {"an empty HOME", "", *database},
        {"a relative HOME", "home/u", *database},
        {"the current folder", ".", *database},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedEnvironment::Set("HOME", c.home);
        EXPECT_EQ(UserHome(), c.expected);
    }
}

// A relative XDG value would name a folder under whatever the current folder
// is; the XDG rules say to ignore it, as an empty one.
TEST_F(OwnFoldersTest, RelativeXdgFoldersAreIgnored) {
    setenv("HOME", "/home/u", 1);
    struct Case {
        std::optional<std::string> value;
        std::string data;
        std::string config;
    };
    const Case cases[] = {
        {std::nullopt, "/home/u/.local/share/trackloom/", "/home/u/.config"},
        {"", "/home/u/.local/share/trackloom/", "/home/u/.config"},
        {"relative", "/home/u/.local/share/trackloom/", "/home/u/.config"},
        {"./here", "/home/u/.local/share/trackloom/", "/home/u/.config"},
        {"/var/xdg", "/var/xdg/trackloom/", "/var/xdg"},
        {"/var/xdg//", "/var/xdg/trackloom/", "/var/xdg"},
        {"/", "/trackloom/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        SavedEnvironment::Set("XDG_DATA_HOME", c.value);
        SavedEnvironment::Set("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(OwnDataFolder(), c.data);
        EXPECT_EQ(UserConfigFolder(), c.config);
    }
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/", 1);
    EXPECT_EQ(OwnDataFolder(), "/.local/share/trackloom/");
    EXPECT_EQ(UserConfigFolder(), "/.config");
}

// A user the user database does not know (a container's arbitrary user), with no
// usable HOME: no folders, rather than ones under the current folder or "/".
TEST_F(OwnFoldersTest, WithoutAnAbsoluteHomeThereAreNoFoldersButAbsoluteXdgOnes) {
    constexpr uid_t kUnknownUser = 4242421;
    if (geteuid() != 0) GTEST_SKIP() << "becoming a user the user database does not know needs root";
    if (getpwuid(kUnknownUser)) GTEST_SKIP() << "the user database knows user " << kUnknownUser;
    EXPECT_TRUE(RunAs({kUnknownUser, kUnknownUser, {}}, [] {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        for (const std::optional<std::string> home : {std::optional<std::string>(), std::optional<std::string>(""),
                                                      std::optional<std::string>("relative/home")}) {
            SCOPED_TRACE(home.value_or("(unset)"));
            SavedEnvironment::Set("HOME", home);
            EXPECT_FALSE(UserHome());
            EXPECT_FALSE(OwnDataFolder());
            EXPECT_FALSE(UserConfigFolder());
        }
        setenv("XDG_DATA_HOME", "/var/data", 1);
        setenv("XDG_CONFIG_HOME", "/etc/user", 1);
        EXPECT_EQ(OwnDataFolder(), "/var/data/trackloom/");
        EXPECT_EQ(UserConfigFolder(), "/etc/user");
        return !::testing::Test::HasFailure();
    }));
}

}  // namespace
