#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/ViewFixture.hpp"
#include "winsys/Random.hpp"

namespace {

// The player folder starts without a player, so a launch fails at the start and returns to the
// test.
class LaunchPlayerTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The trailing separator matters: the playlist's name is appended to this string as it
        // stands.
        view->m_strPlayerPath = dir.MakeDir("player") + "/";
    }
    std::string Playlist() const { return ReadFileBytes(view->m_strPlayerPath + "MyList.m3u"); }
    // Two albums, added out of name order, both selected in the list.
    void AddTwoAlbums() {
        // The third value 0 disables "2 off.mp3", which must then be absent from the playlist.
        AddAlbum("B side", "/music/B/", {{"1 first.mp3", 1}, {"2 off.mp3", 2, 0}, {"3 100%.mp3", 3}}, 1);
        AddAlbum("A side", "/music/A/", {{"only.mp3", 1}}, 1);
        view->RefreshAlbumList();
    }
    // Stops a launch that got as far as starting a player.
    void NoPlayer() { view->m_strPlayerPath += "no-player-here/"; }
};

TEST_F(LaunchPlayerTest, PlaylistHoldsEnabledSongsOfSelectedRowsInListOrder) {
    AddTwoAlbums();
    const std::string folder = view->m_strPlayerPath;
    view->LaunchPlayer(0);  // the player is missing: the launch stops after writing
    EXPECT_EQ(ReadFileBytes(folder + "MyList.m3u"),
              "/music/A/only.mp3\r\n\r\n/music/B/1 first.mp3\r\n\r\n/music/B/3 100%.mp3\r\n\r\n");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Sorry.  Could not start Player"});
}

// The old content must go even when there is nothing to play: the file is emptied before the
// message appears.
TEST_F(LaunchPlayerTest, NothingToPlayLeavesAnEmptyFile) {
    AddAlbum("off", "/o/", {{"a.mp3", 1, 0}}, 1);
    AddAlbum("other", "/p/", {{"b.mp3", 1}});
    view->RefreshAlbumList();
    const std::string path = dir.WriteFile("player/MyList.m3u", "previous playlist");
    view->LaunchPlayer(1);  // only the all-disabled album is selected
    EXPECT_EQ(ReadFileBytes(path), "");
    view->OnUnselectAll();
    view->LaunchPlayer(0);
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(host.messages, std::vector<std::string>(2, "Please select some music from the list first"));
}

// "Players" and "MyList.m3u" join to "PlayersMyList.m3u", a file beside the folder that was meant.
TEST_F(LaunchPlayerTest, FolderWithoutSeparatorGluesTheName) {
    AddTwoAlbums();
    view->m_strPlayerPath = dir / "Players";
    view->LaunchPlayer(0);
    EXPECT_TRUE(FileExists(dir / "PlayersMyList.m3u"));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Sorry.  Could not start Player"});
}

TEST_F(LaunchPlayerTest, UnopenablePlaylistIsReported) {
    AddTwoAlbums();
    view->m_strPlayerPath = dir / "missing/";
    view->LaunchPlayer(0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "missing/MyList.m3u for write"});
}

TEST_F(LaunchPlayerTest, UnsupportedPlayerStillWritesThePlaylist) {
    AddTwoAlbums();
    view->m_nPlayerId = 7;
    view->LaunchPlayer(0);
    EXPECT_FALSE(Playlist().empty());
    EXPECT_EQ(host.messages, std::vector<std::string>{"Unsupported Player"});
}

// The same seed must give the same order, so both launches have to fall within one value of
// time(). If the clock ticks between them, before and after differ and the pair is run again.
TEST_F(LaunchPlayerTest, ShuffleIsSeededFromTheClockAndRepeatsWithinASecond) {
    for (int a = 0; a < 4; ++a) {
        std::vector<SongSpec> songs;
        for (int s = 0; s < 10; ++s) songs.push_back({"s" + std::to_string(s) + ".mp3", s});
        AddAlbum("album" + std::to_string(a), "/m/" + std::to_string(a) + "/", songs, 1);
    }
    view->RefreshAlbumList();
    NoPlayer();
    // The folder has to exist for the playlist to be opened; it holds no player, so the launch
    // still returns.
    std::filesystem::create_directories(view->m_strPlayerPath);
    std::string first, second;
    time_t before, after;
    do {  // two launches inside one second of the clock
        before = time(nullptr);
        view->LaunchPlayer(1);
        first = Playlist();
        view->LaunchPlayer(1);
        second = Playlist();
        after = time(nullptr);
    } while (before != after);
    EXPECT_EQ(first, second);
    view->LaunchPlayer(0);
    const std::string listed = Playlist();
    EXPECT_NE(first, listed);
    // Shuffling reorders the 40 entries without losing or repeating one, so the byte count stays
    // that of the listed order.
    EXPECT_EQ(first.size(), listed.size());
}

TEST_F(LaunchPlayerTest, WriteErrorIsReportedAndNoPlayerStarts) {
    AddTwoAlbums();
    // The limit would bind the whole test process, so a child takes it. Its exit code carries the
    // verdict, and _exit skips destructors, leaving the fixture's folder to the parent.
    const pid_t child = fork();
    if (child == 0) {
        // Ten bytes are fewer than the first entry, "/music/A/only.mp3", needs with its 17.
        struct rlimit limit {10, 10};  // SIGXFSZ keeps its default action: the program must cope
        setrlimit(RLIMIT_FSIZE, &limit);
        view->LaunchPlayer(0);
        _exit(host.messages == std::vector<std::string>{"Can't write " + view->m_strPlayerPath + "MyList.m3u"} ? 0
                                                                                                                : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A FIFO named MyList.m3u is refused at once instead of blocking the window for good.
TEST_F(LaunchPlayerTest, APlaylistThatIsAFifoIsRefusedAtOnce) {
    AddTwoAlbums();
    const std::string playlist = view->m_strPlayerPath + "MyList.m3u";
    ASSERT_EQ(mkfifo(playlist.c_str(), 0644), 0);
    view->LaunchPlayer(1);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + playlist + " for write"});
}

// The stand-in player records its argument vector beside itself.
std::string WaitForRecord(const std::string& path) {
    // Polls for at most 200 x 25 ms, about five seconds. The pause after it is there because a
    // file can exist before its bytes are written.
    for (int i = 0; i < 200 && !FileExists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ReadFileBytes(path);
}

struct PlayerCase {
    int id;
    const char* program;
};

class PlayerStartTest : public LaunchPlayerTest, public ::testing::WithParamInterface<PlayerCase> {};

// A launch that succeeds ends its process, so it runs in a child: code 0 means the player was
// started, 3 that the launch returned. The space in "my player" shows that the playlist's path
// arrives as one argument.
TEST_P(PlayerStartTest, PlayerGetsItsArgumentVectorAndTheProgramEndsWithCodeZero) {
    const PlayerCase c = GetParam();
    const std::string folder = dir.MakeDir("my player") + "/";
    std::filesystem::copy_file(STAND_IN_PLAYER, folder + c.program);
    view->m_strPlayerPath = folder;
    view->m_nPlayerId = c.id;
    AddTwoAlbums();
    const pid_t child = fork();
    if (child == 0) {
        view->LaunchPlayer(0);
        _exit(3);  // the launch came back: no player was started
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string playlist = folder + "MyList.m3u";
    // Player 0 gets its bare name and a /play switch before the playlist; player 1 gets its full
    // path and the playlist alone.
    const std::string expected = c.id == 0 ? "wmplayer.exe\n/play\n" + playlist + "\n"
                                           : folder + "mmjb.exe\n" + playlist + "\n";
    // This is the one read that waits; the reads below count on the other records being there by
    // then.
    EXPECT_EQ(WaitForRecord(folder + "argv.txt"), expected);
    EXPECT_EQ(ReadFileBytes(folder + "playlist-seen.m3u"), ReadFileBytes(playlist));
    std::vector<std::string> fds;
    std::istringstream inherited(ReadFileBytes(folder + "fds.txt"));
    for (std::string fd; inherited >> fd;) fds.push_back(fd);
    // Sorted so that the order in which the descriptors were recorded doesn't matter.
    std::sort(fds.begin(), fds.end());
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"}));  // nothing of ours beyond the standard three
    EXPECT_EQ(ReadFileBytes(folder + "sigxfsz.txt"), "default");  // we ignore it; the player need not
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerStartTest,
                         ::testing::Values(PlayerCase{0, "wmplayer.exe"}, PlayerCase{1, "mmjb.exe"}),
                         [](const auto& info) { return info.param.id == 0 ? "WindowsMediaPlayer" : "MusicMatch"; });

TEST_F(LaunchPlayerTest, MissingOrNonExecutablePlayerIsReportedAndTheProgramGoesOn) {
    AddTwoAlbums();
    dir.WriteFile("player/mmjb.exe", "not a program");  // not executable
    view->LaunchPlayer(0);
    // Player 0 looks for wmplayer.exe, which this folder lacks, so the second launch covers the
    // missing file.
    view->m_nPlayerId = 0;
    view->LaunchPlayer(0);
    EXPECT_EQ(host.messages, std::vector<std::string>(2, "Sorry.  Could not start Player"));
    EXPECT_EQ(view->m_nAlbums, 2);
}

}  // namespace
