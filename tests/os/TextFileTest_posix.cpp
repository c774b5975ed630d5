#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/OwnMount.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"
#include "os/BoundedWaitFile.hpp"
#include "os/TextFile.hpp"

namespace {

// A file of many gigabytes without a line end (sparse, so it costs no disk)
// stops at the limit instead of being taken into memory whole.
TEST(TextFileTest, AHugeFileWithoutLineEndsStopsAtTheLimit) {
    TempDir dir;
    const std::string path = dir.WriteFile("huge.cfg");
    ASSERT_EQ(truncate(path.c_str(), off_t{40} << 30), 0);
    BoundedWaitFile file;
    ASSERT_EQ(file.Open(path), FileOpen::Opened);
    std::istream in(&file);
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    TextLineReader reader(in);
    std::string_view line;
    EXPECT_EQ(reader.Next(line), LineRead::TooLong);
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 1L << 20) << "kilobytes more at the peak";
}

TEST(TextFileTest, SafeSaveReplacesWholeAndKeepsTheMode) {
    TempDir dir;
    const std::string path = dir.WriteFile("sel.cfg", "old");
    chmod(path.c_str(), 0640);
    EXPECT_EQ(SaveFileSafely(path, "new bytes"), SaveResult::Ok);
    EXPECT_EQ(ReadFileBytes(path), "new bytes");
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}


// A save through a symbolic link writes the file it points to and keeps the link.
TEST(TextFileTest, SafeSaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    TempDir dir;
    const std::string target = dir.WriteFile("real.cfg", "old");
    const std::string link = dir / "link.cfg";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(SaveFileSafely(link, "new"), SaveResult::Ok);
    EXPECT_EQ(ReadFileBytes(target), "new");
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
// A folder that takes no new file: a writable target is written in place, a new one cannot be made.
TEST(TextFileTest, SafeSaveIntoAFolderWithoutRightsWritesAWritableFileInPlace) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        std::ofstream(path) << "old bytes, longer than the new";
        chmod(folder.c_str(), 0555);
        const bool inPlace = SaveFileSafely(path, "new") == SaveResult::Ok && ReadFileBytes(path) == "new";
        const bool noNewFile = SaveFileSafely(folder + "other.cfg", "x") == SaveResult::OpenFailed &&
                               !FileExists(folder + "other.cfg");
        chmod(folder.c_str(), 0755);
        return inPlace && noNewFile;
    }));
}

// The user may not write the file: nothing changes, its bytes and mode included,
// and no temporary file stays behind.
TEST(TextFileTest, SafeSaveNeverReplacesAFileItsUserCannotWrite) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        std::ofstream(path) << "keep me";
        chmod(path.c_str(), 0444);
        struct stat st {};
        const bool refused = SaveFileSafely(path, "new") == SaveResult::OpenFailed;
        stat(path.c_str(), &st);
        return refused && ReadFileBytes(path) == "keep me" && (st.st_mode & 0777) == 0444 && EntriesIn(folder) == 1;
    }));
}

TEST(TextFileTest, SafeSaveTakesEveryValidName) {
    TempDir dir;
    const std::string path = dir / (std::string(246, 'n') + ".cfg");
    EXPECT_EQ(SaveFileSafely(path, "x"), SaveResult::Ok);
    EXPECT_EQ(ReadFileBytes(path), "x");
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A FIFO as save target or playlist is refused at once, never opened in a way
// that blocks, and stays a FIFO.
TEST(TextFileTest, SpecialFilesAreRefusedWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir / "MyList.m3u";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    OutputFile out;
    EXPECT_FALSE(out.Open(fifo));
    EXPECT_EQ(SaveFileSafely(fifo, "x"), SaveResult::OpenFailed);
    // Also while a reader holds it open, when an open for writing would succeed.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OutputFile again;
    EXPECT_FALSE(again.Open(fifo));
    EXPECT_EQ(SaveFileSafely(fifo, "x"), SaveResult::OpenFailed);
    close(reader);
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A device node (here a twin of /dev/null) is neither written nor replaced by a regular file.
TEST(TextFileTest, DeviceNodesAreRefused) {
    TempDir dir;
    const std::string device = dir / "sel.cfg";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device node";
    OutputFile out;
    EXPECT_FALSE(out.Open(device));
    EXPECT_EQ(SaveFileSafely(device, "x"), SaveResult::OpenFailed);
    BoundedWaitFile file;
    EXPECT_EQ(file.Open(device), FileOpen::CannotOpen);
    struct stat st {};
    ASSERT_EQ(lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A save that fails part-way (the file-size limit) reports it and leaves the old file.
TEST(TextFileTest, SafeSaveThatFailsPartWayKeepsTheOldFileByteForByte) {
    TempDir dir;
    const std::string old(5000, 'o');
    const std::string path = dir.WriteFile("sel.cfg", old);
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {1024, 1024};  // SIGXFSZ keeps its default action: the program must cope
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(SaveFileSafely(path, std::string(100000, 'n')) == SaveResult::WriteFailed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(ReadFileBytes(path).size(), old.size());
    EXPECT_EQ(EntriesIn(dir.Path()), 1);  // no temporary file stays behind
}

// An open that fails for want of permission says so (a launch then writes the
// playlist elsewhere); other failures don't.
TEST(TextFileTest, OutputFileTellsAPermissionRefusalFromOtherFailures) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& folder) {
        struct OpenCase {
            const char* what;
            std::string path;
            bool permission;
        };
        const std::string closed = folder + "closed/";
        const std::string readOnly = folder + "read-only.m3u";
        const std::string fifo = folder + "fifo.m3u";
        bool ok = mkdir(closed.c_str(), 0555) == 0 && std::ofstream(readOnly).good() && chmod(readOnly.c_str(), 0444) == 0 &&
                  mkfifo(fifo.c_str(), 0644) == 0;
        const OpenCase cases[] = {
            {"a folder the user may not add to", closed + "MyList.m3u", true},
            {"a file the user may not write", readOnly, true},
            {"a missing folder", folder + "missing/MyList.m3u", false},
            {"a FIFO", fifo, false},
        };
        for (const OpenCase& c : cases) {
            OutputFile out;
            const bool refused = !out.Open(c.path) && out.PermissionRefused() == c.permission;
            if (!refused) fprintf(stderr, "%s: opened, or the wrong reason\n", c.what);
            ok = ok && refused;
        }
        OutputFile out;
        return ok && out.Open(folder + "MyList.m3u") && !out.PermissionRefused();
    }));
}

TEST(TextFileTest, AReadOnlyFileSystemIsAPermissionRefusal) {
    TempDir dir;
    const MountRun run = RunOnOwnMount(dir.MakeDir("ro"), MS_RDONLY, "size=1M", [](const std::string& folder) {
        OutputFile out;
        return !out.Open(folder + "MyList.m3u") && out.PermissionRefused();
    });
    if (run == MountRun::CannotMount) GTEST_SKIP() << "this process may not mount a file system (it needs root)";
    EXPECT_EQ(run, MountRun::Passed);
}

TEST(TextFileTest, OutputFileReportsWriteErrors) {
    TempDir dir;
    const std::string path = dir / "MyList.m3u";
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        OutputFile out;
        const bool opened = out.Open(path);
        const bool wrote = out.Write(std::string(1000, 'x'));
        _exit(opened && !wrote ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}


// An open that fails says whether it was for want of permission, which the
// launch answers by writing elsewhere; a missing folder, a folder or a FIFO in
// the file's place is another failure.
TEST(TextFileTest, AnOpenRefusedForWantOfPermissionSaysSo) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& folder) {
        const std::string locked = folder + "locked/";
        mkdir(locked.c_str(), 0555);
        std::ofstream(folder + "read-only.txt") << "keep";
        chmod((folder + "read-only.txt").c_str(), 0444);
        mkfifo((folder + "fifo").c_str(), 0644);
        mkdir((folder + "folder").c_str(), 0755);
        symlink("read-only.txt", (folder + "link to read-only").c_str());
        struct Case {
            std::string path;
            bool opens;
            bool refused;
        };
        const Case cases[] = {
            {locked + "new.txt", false, true},
            {folder + "read-only.txt", false, true},
            {folder + "link to read-only", false, true},
            {folder + "missing/new.txt", false, false},
            {folder + "folder", false, false},
            {folder + "fifo", false, false},
            {folder + "new.txt", true, false},
        };
        OutputFile file;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(file.Open(c.path), c.opens);
            EXPECT_EQ(file.PermissionRefused(), c.refused);
            file.Close();
        }
        EXPECT_FALSE(file.Open(locked + "new.txt"));
        EXPECT_TRUE(file.Open(folder + "new.txt"));  // a later open that works clears the refusal
        EXPECT_FALSE(file.PermissionRefused());
        return !::testing::Test::HasFailure();
    }));
}

// A read-only file system refuses for want of permission too.
TEST(TextFileTest, AReadOnlyFileSystemRefusesForWantOfPermission) {
    TempDir dir;
    const MountRun run = RunOnOwnMount(dir.MakeDir("read-only"), MS_RDONLY, "size=1M", [](const std::string& folder) {
        OutputFile file;
        EXPECT_FALSE(file.Open(folder + "MyList.m3u"));
        EXPECT_TRUE(file.PermissionRefused());
        return !::testing::Test::HasFailure();
    });
    if (run == MountRun::CannotMount) GTEST_SKIP() << "this process may not mount a file system (it needs root)";
    EXPECT_EQ(run, MountRun::Passed);
}

}  // namespace
