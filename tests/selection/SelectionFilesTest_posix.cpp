// Load and Save where POSIX files matter: a file-size limit part-way, a FIFO, a
// read-only file, the longest name, a sparse file of gigabytes, names in bytes.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "selection/SelectionFiles.hpp"
#include "selection/Startup.hpp"
#include "support/CoreFixture.hpp"
#include "support/FaultMount.hpp"
#include "support/Unprivileged.hpp"

namespace {

class SelectionFilesPosixTest : public CoreFixture {
protected:
    bool Load(const std::string& path) { return LoadSelectionFile(table, path, messages); }
    bool Save(const std::string& path) { return SaveSelectionFile(table, path, messages); }
};

TEST_F(SelectionFilesPosixTest, SaveThatFailsPartWayKeepsThePreviousFile) {
    for (int i = 0; i < 200; ++i) AddAlbum("album " + std::to_string(i), "/music/" + std::to_string(i) + "/");
    const std::string previous = "Trackloom Config\r\nPATH=/kept/\r\nNAME=kept\r\nNEXT\r\n";
    const std::string path = dir.WriteFile("kept.cfg", previous);
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {2048, 2048};  // SIGXFSZ keeps its default action: the program must cope
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = Save(path);
        _exit(!saved && messages.texts == std::vector<std::string>{"Can't write " + path} ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(SortedNames(dir.Path()), std::vector<std::string>{"kept.cfg"});  // no temporary file stays behind
}

// A FIFO is never replaced and never waited on.
TEST_F(SelectionFilesPosixTest, SaveRefusesAFifoAtOnce) {
    AddAlbum("a", "/a/");
    const std::string fifo = dir / "sel.cfg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(Save(fifo));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + fifo + " for write"});
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SelectionFilesPosixTest, SaveOverAReadOnlyFileChangesNothing) {
    AddAlbum("a", "/a/");
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        std::ofstream(path) << "Trackloom Config\r\n";
        chmod(path.c_str(), 0444);
        const bool saved = Save(path);
        struct stat st {};
        stat(path.c_str(), &st);
        return !saved && messages.texts == std::vector<std::string>{"Can't open " + path + " for write"} &&
               ReadFileBytes(path) == "Trackloom Config\r\n" && (st.st_mode & 0777) == 0444 &&
               SortedNames(folder) == std::vector<std::string>{"sel.cfg"};
    }));
}

TEST_F(SelectionFilesPosixTest, ASaveUnderTheLongestNameWorks) {
    AddAlbum("a", "/a/");
    const std::string path = dir / (std::string(246, 'n') + ".cfg");
    EXPECT_TRUE(Save(path));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(ReadFileBytes(path).substr(0, 16), "Trackloom Config");
}

// Gigabytes without a line end (a sparse file) give the message, in bounded memory.
TEST_F(SelectionFilesPosixTest, AHugeFileWithoutLineEndsCannotBeRead) {
    const std::string path = dir.WriteFile("huge.cfg", "Trackloom Config\nPATH=");
    ASSERT_EQ(truncate(path.c_str(), off_t{40} << 30), 0);
    EXPECT_FALSE(Load(path));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't read " + path + " correctly"});
    EXPECT_EQ(table.m_nAlbums, 0);
}

// A selection file of `albums` albums of `songs` songs each, as the program writes it.
std::string ManyAlbums(int albums, int songs) {
    std::string bytes = "Trackloom Config\r\n";
    for (int a = 0; a < albums; ++a) {
        bytes += "PATH=/music/artist/album " + std::to_string(a) + "/\r\nNAME=artist_album " + std::to_string(a) +
                 "\r\nFLAGS=1\r\n";
        for (int s = 1; s <= songs; ++s)
            bytes += "SONG_TRACK=" + std::to_string(10000 + s) + ",Song number " + std::to_string(s) +
                     ".mp3\r\nSONG_FLAGS=0x00000001\r\n";
        bytes += "NEXT\r\n";
    }
    return bytes;
}

// A disk that fails part-way (EIO after byte 30000) is a file that can't be read:
// its message, an empty table, and the program goes on to the next command.
TEST_F(SelectionFilesPosixTest, AReadErrorPartWayGivesTheMessageAndAnEmptyTable) {
    const std::string bytes = ManyAlbums(100, 12);
    ASSERT_GT(bytes.size(), 60000u);
    dir.WriteFile("source/last.cfg", bytes);
    const FaultMount mount(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::ReadError, 30000);
    if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    const std::string path = mount.Path("last.cfg");
    AddAlbum("before", "/before/");
    EXPECT_FALSE(Load(path));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't read " + path + " correctly"});
    EXPECT_EQ(table.m_nAlbums, 0);
    // The same file read whole loads, so it was the failed read that stopped it.
    messages.texts.clear();
    EXPECT_TRUE(Load(dir / "source/last.cfg"));
    EXPECT_EQ(table.m_nAlbums, 100);
}

TEST_F(SelectionFilesPosixTest, AReadErrorInTheCommandLineFileGivesItsMessage) {
    dir.WriteFile("source/startup.txt", "/music/a folder whose name the disk fails to give\n");
    const FaultMount mount(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::ReadError, 10);
    if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    const std::string path = mount.Path("startup.txt");
    EXPECT_EQ(DecideStartupWork(path, "/music/last.cfg", messages).kind, StartupWork::Nothing);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't read " + path + " correctly"});
}

// A share that stops answering part-way, or at once: the load gives up once the
// file has given nothing for its patience, with the message of a file that can't
// be read; so does the command-line file.
TEST_F(SelectionFilesPosixTest, AFileThatNeverAnswersGivesUpWithTheMessage) {
    const std::string bytes = ManyAlbums(100, 12);
    dir.WriteFile("source/last.cfg", bytes);
    dir.WriteFile("source/startup.txt", "/music/folder\n");
    for (const long long faultAt : {0LL, 30000LL}) {
        const FaultMount mount(dir / "source", dir.MakeDir("mount" + std::to_string(faultAt)),
                               FaultMount::Fault::NoAnswer, faultAt);
        if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
        messages.texts.clear();
        AddAlbum("before", "/before/");
        const std::string path = mount.Path("last.cfg");
        EXPECT_FALSE(LoadSelectionFile(table, path, messages, std::chrono::milliseconds(200)));
        EXPECT_EQ(table.m_nAlbums, 0);
        std::vector<std::string> expected{"Can't read " + path + " correctly"};
        if (faultAt == 0) {  // its one short line lies before any later fault
            const std::string startup = mount.Path("startup.txt");
            EXPECT_EQ(DecideStartupWork(startup, "#", messages, std::chrono::milliseconds(200)).kind,
                      StartupWork::Nothing);
            expected.push_back("Can't read " + startup + " correctly");
        }
        EXPECT_EQ(messages.texts, expected)
            << "fault at " << faultAt;
    }
}

// A read stuck in the kernel holds only the helper that reads: the program that
// gave up on it ends normally (its exit waits for no such read).
TEST_F(SelectionFilesPosixTest, AProgramWhoseLoadGotNoAnswerCanEnd) {
    dir.WriteFile("source/last.cfg", ManyAlbums(10, 12));
    const FaultMount mount(dir / "source", dir.MakeDir("mount"), FaultMount::Fault::NoAnswer, 100);
    if (!mount.Mounted()) GTEST_SKIP() << "this machine mounts no FUSE file system";
    const pid_t child = fork();
    if (child == 0) {
        const bool loaded = LoadSelectionFile(table, mount.Path("last.cfg"), messages, std::chrono::milliseconds(100));
        std::exit(!loaded && messages.texts.size() == 1 ? 0 : 1);  // the orderly way out, with its static destructors
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A FIFO is no regular file: refused at once, never opened in a way that waits for a writer.
TEST_F(SelectionFilesPosixTest, AFifoIsRefusedAtOnceAsAFileThatCannotBeOpened) {
    const std::string fifo = dir / "pipe.cfg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(Load(fifo));
    EXPECT_EQ(DecideStartupWork(fifo, "#", messages).kind, StartupWork::Nothing);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Can't open " + fifo + " for read",
                                                        "Can't open " + fifo + " for read"}));
}

// How much address space this process takes now.
rlim_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)));
}

// A file bigger than the memory the system grants (a real address-space limit
// far below what the file needs) is a file that can't be read, not the end of
// the program: the child gives the message and exits normally.
TEST_F(SelectionFilesPosixTest, AFileTooBigForTheMemoryLeftGivesTheMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit this test sets";
#endif
    const std::string path = dir.WriteFile("big.cfg", ManyAlbums(3000, 400));  // 3000 albums, 84 MB
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t allowed = AddressSpaceInUse() + (rlim_t{16} << 20);
        struct rlimit limit {allowed, allowed};
        setrlimit(RLIMIT_AS, &limit);
        const bool loaded = Load(path);
        // Nothing of the file is kept, not even the album the read had open when memory ran out.
        const bool nothingKept = std::all_of(table.m_albums.begin(), table.m_albums.end(),
                                             [](const CAlbum& album) { return album.m_ppszSongs.empty(); });
        const bool ok = !loaded && table.m_nAlbums == 0 && nothingKept &&
                        messages.texts == std::vector<std::string>{"Can't read " + path + " correctly"};
        // And the program goes on: the memory is back for the next command.
        AddAlbum("after", "/after/", {{"song.mp3", 1}});
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

// On POSIX a name is its bytes, UTF-8 or not.
TEST_F(SelectionFilesPosixTest, NamesThatAreNoUtf8SurviveSaveAndLoad) {
    const std::string name = "bytes \xff\xfe caf\xe9";
    AddAlbum(name, "/music/" + name + "/", {{name + ".mp3", 1}});
    const std::string path = dir / "bytes.cfg";
    ASSERT_TRUE(Save(path));
    ASSERT_TRUE(Load(path));
    ASSERT_EQ(table.m_nAlbums, 1);
    EXPECT_EQ(table.m_albums[0].m_pszName, name);
    EXPECT_EQ(table.m_albums[0].m_pszPath, "/music/" + name + "/");
    EXPECT_EQ(*table.m_albums[0].GetSongName(0), name + ".mp3");
}

}  // namespace
