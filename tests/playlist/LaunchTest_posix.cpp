// The launch where POSIX processes matter: a file-size limit, a FIFO in place
// of the playlist, and the player started in a session of its own.

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "os/TextFile.hpp"
#include "support/LaunchFixture.hpp"
#include "support/OwnMount.hpp"
#include "support/Unprivileged.hpp"

namespace {

using LaunchPosixTest = LaunchFixture;

TEST_F(LaunchPosixTest, WriteErrorIsReportedAndNoPlayerStarts) {
    AddTwoAlbums();
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {10, 10};  // SIGXFSZ keeps its default action: the program must cope
        setrlimit(RLIMIT_FSIZE, &limit);
        Launch(false);
        _exit(messages.texts == std::vector<std::string>{"Can't write " + playerFolder + "MyList.m3u"} ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(LaunchPosixTest, APlaylistThatIsAFifoIsRefusedAtOnce) {
    AddTwoAlbums();
    const std::string playlist = playerFolder + "MyList.m3u";
    ASSERT_EQ(mkfifo(playlist.c_str(), 0644), 0);
    Launch(true);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + playlist + " for write"});
}

// A player folder everyone may write and that is sticky, where another user
// left MyList.m3u as a link to someone else's file: the link is not followed,
// whatever the kernel's own protection, and the refusal is one for want of
// permission. The file it leads to keeps its bytes.
TEST_F(LaunchPosixTest, AnotherUsersPlaylistLinkInAStickyFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files to three users needs root";
    constexpr uid_t kOwner = 64301, kPlanter = 64302, kLauncher = 64303;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string victim = dir.WriteFile("victim2.txt", "someone's file");
    ASSERT_EQ(chown(victim.c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(chmod(victim.c_str(), 0666), 0);  // only the rule for links stands in the way
    const std::string shared = dir.MakeDir("shared") + "/";
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string playlist = shared + kPlaylistName;
    ASSERT_EQ(symlink(victim.c_str(), playlist.c_str()), 0);
    ASSERT_EQ(lchown(playlist.c_str(), kPlanter, kPlanter), 0);
    playerFolder = shared;
    AddTwoAlbums();
    const Identity launcher{kLauncher, kLauncher, {}};

    EXPECT_TRUE(RunAs(launcher, [&] {
        OutputFile out;
        return !out.Open(playlist) && out.PermissionRefused();
    }));
    EXPECT_TRUE(RunAs(launcher, [&] {
        Launch(false);
        return messages.texts == std::vector<std::string>{"Can't open " + playlist + " for write"};
    }));
    EXPECT_EQ(ReadFileBytes(victim), "someone's file");
    struct stat entry {};
    EXPECT_TRUE(lstat(playlist.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode));
}

// Waits until `done` holds, looking again whenever a file of `folder` is made,
// renamed into it or written (inotify); gives up after `limit`.
template <typename Done>
void WaitInFolder(const std::string& folder, std::chrono::seconds limit, Done done) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch >= 0 && inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char events[4096];
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{watch, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) break;
            (void)!read(watch, events, sizeof events);
        }
    }
    if (watch >= 0) close(watch);
}

std::string FolderOfFile(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// The stand-in player records its argument vector beside itself, last of its records
// and whole (it gives the file its name once written). Waits until it is there; gives
// up after sixty seconds and returns what there is then.
std::string WaitForRecord(const std::string& path) {
    WaitInFolder(FolderOfFile(path), std::chrono::seconds(60), [&] { return FileExists(path); });
    return ReadFileBytes(path);
}

struct PlayerCase {
    int id;
    const char* program;
};

class PlayerStartTest : public LaunchFixture, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerStartTest, PlayerGetsItsArgumentVectorAndTheProgramEndsWithCodeZero) {
    const PlayerCase c = GetParam();
    const std::string folder = dir.MakeDir("my player") + "/";
    std::filesystem::copy_file(STAND_IN_PLAYER, folder + c.program);
    playerFolder = folder;
    playerId = c.id;
    AddTwoAlbums();
    const pid_t child = fork();
    if (child == 0) {
        Launch(false);
        _exit(3);  // the launch came back: no player was started
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string playlist = folder + "MyList.m3u";
    const std::string expected = c.id == 0 ? "wmplayer.exe\n/play\n" + playlist + "\n"
                                           : folder + "mmjb.exe\n" + playlist + "\n";
    EXPECT_EQ(WaitForRecord(folder + "argv.txt"), expected);
    EXPECT_EQ(ReadFileBytes(folder + "playlist-seen.m3u"), ReadFileBytes(playlist));
    std::vector<std::string> fds;
    std::istringstream inherited(ReadFileBytes(folder + "fds.txt"));
    for (std::string fd; inherited >> fd;) fds.push_back(fd);
    std::sort(fds.begin(), fds.end());
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"}));  // nothing of ours beyond the standard three
    EXPECT_EQ(ReadFileBytes(folder + "sigxfsz.txt"), "default");  // we ignore it; the player need not
    // Its own session: closing the terminal or the desktop session we ran in leaves it playing.
    EXPECT_EQ(ReadFileBytes(folder + "session.txt"), "own");
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerStartTest,
                         ::testing::Values(PlayerCase{0, "wmplayer.exe"}, PlayerCase{1, "mmjb.exe"}),
                         [](const auto& info) { return info.param.id == 0 ? "WindowsMediaPlayer" : "MusicMatch"; });

// A relative player folder beginning with "-": the shell that runs the bridge gets
// the program path as its first argument and must not read it as its options; the
// player gets the playlist as an absolute path.
TEST_F(LaunchPosixTest, APlayerFolderBeginningWithADashStartsTheBridge) {
    const std::string recorder = dir.MakeDir("recorder") + "/player";
    std::filesystem::copy_file(STAND_IN_PLAYER, recorder);
    const std::string folder = dir.MakeDir("-player") + "/";
    std::filesystem::copy_file(PLAYER_BRIDGE, folder + "mmjb.exe");
    AddTwoAlbums();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(4);
        setenv("TRACKLOOM_PLAYER", recorder.c_str(), 1);
        playerFolder = "-player/";
        Launch(false);
        _exit(3);  // the launch came back: no player was started
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string playlist = std::filesystem::canonical(folder).string() + "/MyList.m3u";
    EXPECT_EQ(WaitForRecord(dir / "recorder/argv.txt"), recorder + "\n" + playlist + "\n");
    EXPECT_EQ(ReadFileBytes(dir / "recorder/playlist-seen.m3u"), ReadFileBytes(playlist));
}

// ---- a player folder that refuses the playlist

const char* const kTwoAlbumsPlaylist = "/music/A/only.mp3\r\n\r\n/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n";

// Waits until the file holds `expected` (a player started in the background
// writes it); gives up after ten seconds and returns what it holds then.
std::string WaitForBytes(const std::string& path, const std::string& expected) {
    WaitInFolder(FolderOfFile(path), std::chrono::seconds(10), [&] { return ReadFileBytes(path) == expected; });
    return ReadFileBytes(path);
}

// Players live in folders their user may not write (Program Files): there the
// playlist goes to the user's own folder, made when needed, and nothing of the
// player folder changes. Run as a user whom the modes bind.
TEST_F(LaunchPosixTest, APlayerFolderThatRefusesThePlaylistLeavesItInTheUsersOwnFolder) {
    AddTwoAlbums();
    struct Case {
        const char* what;
        void (*refuse)(const std::string& playerFolder);
    };
    const Case cases[] = {
        {"a folder the user may not write", [](const std::string& f) { chmod(f.c_str(), 0555); }},
        {"a MyList.m3u the user may not write",
         [](const std::string& f) {
             std::ofstream(f + "MyList.m3u") << "old list";
             chmod((f + "MyList.m3u").c_str(), 0444);
         }},
        {"a MyList.m3u the user may not write, in a folder the user may not write",
         [](const std::string& f) {
             std::ofstream(f + "MyList.m3u") << "old list";
             chmod((f + "MyList.m3u").c_str(), 0444);
             chmod(f.c_str(), 0555);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(RunUnprivileged([&](const std::string& folder) {
            setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
            const std::string player = folder + "player/";
            mkdir(player.c_str(), 0755);
            c.refuse(player);
            const bool hadList = FileExists(player + "MyList.m3u");
            const std::string own = folder + "data/trackloom/MyList.m3u";
            EXPECT_EQ(WritePlaylist(table, BuildAlbumListRows(table).selected, false, player, messages), own);
            EXPECT_EQ(ReadFileBytes(own), kTwoAlbumsPlaylist);
            EXPECT_EQ(FileExists(player + "MyList.m3u") ? ReadFileBytes(player + "MyList.m3u") : "(none)",
                      hadList ? "old list" : "(none)");
            EXPECT_TRUE(messages.texts.empty());
            return !::testing::Test::HasFailure();
        }));
    }
}

// The player is started on the playlist in the user's own folder.
TEST_F(LaunchPosixTest, ThePlayerOfAFolderThatRefusesThePlaylistGetsTheOneInTheUsersOwnFolder) {
    AddTwoAlbums();
    EXPECT_TRUE(RunUnprivileged([&](const std::string& folder) {
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        // The stand-in records beside its own file, so it stays in a folder it may write.
        const std::string recorder = folder + "recorder/";
        mkdir(recorder.c_str(), 0755);
        std::filesystem::copy_file(STAND_IN_PLAYER, recorder + "player");
        const std::string player = folder + "player/";
        mkdir(player.c_str(), 0755);
        symlink((recorder + "player").c_str(), (player + "mmjb.exe").c_str());
        chmod(player.c_str(), 0555);
        playerFolder = player;
        const pid_t child = fork();
        if (child == 0) {
            Launch(false);
            _exit(3);  // the launch came back: no player was started
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string own = folder + "data/trackloom/MyList.m3u";
        const std::string argv = player + "mmjb.exe\n" + own + "\n";
        EXPECT_EQ(WaitForBytes(recorder + "argv.txt", argv), argv);
        EXPECT_EQ(ReadFileBytes(recorder + "playlist-seen.m3u"), kTwoAlbumsPlaylist);
        return !::testing::Test::HasFailure();
    }));
}

// A read-only file system refuses it too (a player on a read-only volume).
TEST_F(LaunchPosixTest, APlayerFolderOnAReadOnlyFileSystemLeavesThePlaylistInTheUsersOwnFolder) {
    AddTwoAlbums();
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const MountRun run = RunOnOwnMount(dir.MakeDir("volume"), MS_RDONLY, "size=1M", [&](const std::string& folder) {
        EXPECT_EQ(WritePlaylist(table, BuildAlbumListRows(table).selected, false, folder, messages),
                  dir / "data/trackloom/MyList.m3u");
        EXPECT_EQ(ReadFileBytes(dir / "data/trackloom/MyList.m3u"), kTwoAlbumsPlaylist);
        EXPECT_TRUE(messages.texts.empty());
        return !::testing::Test::HasFailure();
    });
    unsetenv("XDG_DATA_HOME");
    if (run == MountRun::CannotMount) GTEST_SKIP() << "this process may not mount a file system (it needs root)";
    EXPECT_EQ(run, MountRun::Passed);
}

// Any other failure keeps its message and writes nothing elsewhere: a missing
// player folder, and a refusal where the user's own folder can't be made either.
TEST_F(LaunchPosixTest, OtherFailuresKeepTheMessageAndWriteNothingElsewhere) {
    AddTwoAlbums();
    EXPECT_TRUE(RunUnprivileged([&](const std::string& folder) {
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        EXPECT_FALSE(WritePlaylist(table, BuildAlbumListRows(table).selected, false, folder + "missing/", messages));
        EXPECT_FALSE(FileExists(folder + "data"));

        const std::string player = folder + "player/";
        mkdir(player.c_str(), 0555);
        std::ofstream(folder + "file") << "x";
        setenv("XDG_DATA_HOME", (folder + "file").c_str(), 1);  // no folder can be made under a file
        EXPECT_FALSE(WritePlaylist(table, BuildAlbumListRows(table).selected, false, player, messages));
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Can't open " + folder + "missing/MyList.m3u for write",
                                                             "Can't open " + player + "MyList.m3u for write"}));
        return !::testing::Test::HasFailure();
    }));
}

}  // namespace
