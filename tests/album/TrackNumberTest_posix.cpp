#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "album/TrackNumber.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(TrackNumberTest, APipeFailsWithoutHanging) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);
    EXPECT_EQ(ReadTrackTags(dir / "pipe.mp3").status, TrackTagsRead::ReadFailed);
}

// The controlling terminal of this process, as the kernel reports it (field 7 of
// /proc/self/stat, after the name in parentheses); 0 is none.
long ControllingTerminal() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    long parent = 0, group = 0, session = 0, tty = -1;
    fields >> state >> parent >> group >> session >> tty;
    return tty;
}

// A song that is a link to a terminal, read by a program that has none (started
// with setsid): the terminal must not become the program's, or its closing would
// end the program.
TEST(TrackNumberTest, ATerminalNeverBecomesTheReadersOwn) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    TempDir dir;
    ASSERT_EQ(symlink(slave.c_str(), (dir / "song.mp3").c_str()), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 10: no new session; 11: it had a terminal before the read; 12: the read took one;
        // 13: the read gave another result than a device gives.
        if (setsid() < 0) _exit(10);
        if (ControllingTerminal() != 0) _exit(11);
        const TrackTagsRead result = ReadTrackTags(dir / "song.mp3");
        if (ControllingTerminal() != 0 || open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0) _exit(12);
        _exit(result.status == TrackTagsRead::ReadFailed ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(master);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
