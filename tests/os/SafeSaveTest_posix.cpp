// The safe save among other users, on a full disk and under a kill: links are
// followed only as the kernel follows them, a shared file keeps its owner and
// group, a full disk leaves the old file whole, a kill leaves no temporary file.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <linux/userfaultfd.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <cstring>
#include <thread>

#include "support/OwnMount.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"
#include "os/TextFile.hpp"

#ifndef MS_NOSYMFOLLOW
#define MS_NOSYMFOLLOW 256
#endif

namespace {

constexpr uid_t kUserA = 64101;
constexpr uid_t kUserB = 64102;
constexpr uid_t kUserC = 64103;
constexpr gid_t kShare = 64100;
const Identity kA{kUserA, kUserA, {kShare}};
const Identity kB{kUserB, kUserB, {kShare}};  // A and B are in the group "share"
const Identity kRoot{0, 0, {}};

bool IsLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// Inside a child: the verdict of the checks run there (their failures are printed as usual).
bool ChildChecksPassed() { return !::testing::Test::HasFailure(); }

// Lets other users reach the test's folder.
void OpenToAll(const TempDir& dir) { ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0); }

// ---- links

// Where the kernel follows no link (a nosymfollow mount, whose links can still
// be read), a save through a link is refused and the file it points to keeps
// its bytes: the save follows a link only by opening the path.
TEST(SafeSaveTest, ALinkTheKernelWontFollowIsRefused) {
    TempDir dir;
    const std::string notes = dir.WriteFile("notes.txt", "A's notes");
    const MountRun run = RunOnOwnMount(dir.MakeDir("shared"), MS_NOSYMFOLLOW, "size=1M", [&](const std::string& folder) {
        const std::string list = folder + "list.cfg";
        EXPECT_EQ(symlink(notes.c_str(), list.c_str()), 0);
        EXPECT_EQ(symlink("list.cfg", (folder + "relative.cfg").c_str()), 0);
        EXPECT_EQ(SaveFileSafely(list, "selection"), SaveResult::OpenFailed);
        EXPECT_EQ(SaveFileSafely(folder + "relative.cfg", "selection"), SaveResult::OpenFailed);
        EXPECT_EQ(ReadFileBytes(notes), "A's notes");
        EXPECT_TRUE(IsLink(list));
        EXPECT_TRUE(IsLink(folder + "relative.cfg"));
        EXPECT_EQ(EntriesIn(folder), 2);
        return ChildChecksPassed();
    });
    if (run == MountRun::CannotMount) GTEST_SKIP() << "this process may not mount a file system (it needs root)";
    EXPECT_EQ(run, MountRun::Passed);
}

// The case of the shared folder itself: in a sticky world-writable folder, user
// B's link to A's notes; C saves through it. The kernel refuses to follow such
// a link for anyone but its owner (fs.protected_symlinks), and where that is
// switched off the save applies the same rule.
TEST(SafeSaveTest, AnotherUsersLinkInAStickyFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files to three users needs root";
    TempDir dir;
    OpenToAll(dir);
    const std::string shared = dir.MakeDir("shared");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string notes = dir.WriteFile("notes.txt", "A's notes");
    ASSERT_EQ(chown(notes.c_str(), kUserA, kUserA), 0);
    ASSERT_EQ(chmod(notes.c_str(), 0666), 0);  // only the kernel's rule for links stands in the way
    const std::string list = shared + "/list.cfg";
    ASSERT_EQ(symlink(notes.c_str(), list.c_str()), 0);
    ASSERT_EQ(lchown(list.c_str(), kUserB, kUserB), 0);
    EXPECT_TRUE(RunAs({kUserC, kUserC, {}}, [&] { return SaveFileSafely(list, "selection") == SaveResult::OpenFailed; }));
    EXPECT_EQ(ReadFileBytes(notes), "A's notes");
    EXPECT_TRUE(IsLink(list));
    // Its owner follows it.
    EXPECT_TRUE(RunAs(kB, [&] { return SaveFileSafely(list, "B's selection") == SaveResult::Ok; }));
    EXPECT_EQ(ReadFileBytes(notes), "B's selection");
    EXPECT_TRUE(IsLink(list));
}

// A link the kernel follows still works, relative and across folders: the file
// it leads to is replaced, the link stays.
TEST(SafeSaveTest, ARelativeLinkIntoAnotherFolderWritesItsTarget) {
    TempDir dir;
    const std::string target = dir.WriteFile("real/sel.cfg", "old");
    dir.MakeDir("links");
    ASSERT_EQ(symlink("../real/sel.cfg", (dir / "links/sel.cfg").c_str()), 0);
    EXPECT_EQ(SaveFileSafely(dir / "links/sel.cfg", "new"), SaveResult::Ok);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_TRUE(IsLink(dir / "links/sel.cfg"));
    EXPECT_EQ(EntriesIn(dir / "real/"), 1);
}

// ---- owners

struct OwnerCase {
    const char* what;
    Identity saver;
    uid_t owner;
    bool replaced;  // a new file in the old one's place; otherwise written in place
};

// A file of a group folder (owner:share 0660) keeps owner, group and mode
// whoever saves it. Where the saver may give the new file that owner and group
// it replaces the old one; where it may not, the old file is written in place.
TEST(SafeSaveTest, ASharedFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
    const OwnerCase cases[] = {
        {"B saves A's file", kB, kUserA, false},
        {"B saves its own file of the group", kB, kUserB, true},
        {"root saves A's file", kRoot, kUserA, true},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        OpenToAll(dir);
        const std::string folder = dir.MakeDir("group");
        ASSERT_EQ(chown(folder.c_str(), kUserA, kShare), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0770), 0);
        const std::string party = dir.WriteFile("group/party.cfg", "old list");
        ASSERT_EQ(chown(party.c_str(), c.owner, kShare), 0);
        ASSERT_EQ(chmod(party.c_str(), 0660), 0);
        const ino_t before = StatOf(party).st_ino;

        EXPECT_TRUE(RunAs(c.saver, [&] { return SaveFileSafely(party, "new list") == SaveResult::Ok; }));
        EXPECT_EQ(ReadFileBytes(party), "new list");
        const struct stat after = StatOf(party);
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, kShare);
        EXPECT_EQ(after.st_mode & 07777, 0660u);
        EXPECT_EQ(after.st_ino != before, c.replaced);
        EXPECT_EQ(EntriesIn(folder + "/"), 1);
        // A can still read it.
        EXPECT_TRUE(RunAs(kA, [&] { return ReadFileBytes(party) == "new list"; }));
    }
}

// ---- a full disk

// A folder that takes no new file on a disk with 1 MB free: a save of a 1 MB
// file that needs 1.2 MB more fails before a byte changes; what fits is written
// in place, longer or shorter than before.
TEST(SafeSaveTest, InPlaceSaveOnAFullDiskKeepsTheOldFile) {
    TempDir dir;
    OpenToAll(dir);
    const MountRun run = RunOnOwnMount(dir.MakeDir("small"), 0, "size=2M,mode=0755", [](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        const std::string old(1 << 20, 'o');
        std::ofstream(path, std::ios::binary) << old;
        EXPECT_EQ(chown(path.c_str(), kUserA, kUserA), 0);
        // A may write the file, not the folder.
        return RunAs(kA, [&] {
            EXPECT_EQ(SaveFileSafely(path, std::string(2200 << 10, 'n')), SaveResult::WriteFailed);
            EXPECT_EQ(ReadFileBytes(path).size(), old.size());
            EXPECT_TRUE(ReadFileBytes(path) == old) << "the old file changed";
            const std::string longer(1536 << 10, 'l');
            EXPECT_EQ(SaveFileSafely(path, longer), SaveResult::Ok);
            EXPECT_TRUE(ReadFileBytes(path) == longer);
            EXPECT_EQ(SaveFileSafely(path, "short"), SaveResult::Ok);
            EXPECT_EQ(ReadFileBytes(path), "short");
            EXPECT_EQ(EntriesIn(folder), 1);
            return ChildChecksPassed();
        });
    });
    if (run == MountRun::CannotMount) GTEST_SKIP() << "this process may not mount a small file system (it needs root)";
    EXPECT_EQ(run, MountRun::Passed);
}

// ---- failing calls

// Starts the save of `count` bytes `fill` to `path` in a program of its own,
// as `who` (or as this process's user), with the fault library preloaded
// making `faults` fail; `report` is the descriptor it reports a stall on.
pid_t StartSaveChild(const std::optional<Identity>& who, const std::string& faults, const std::string& path,
                     size_t count, char fill, int report = -1) {
    const pid_t child = fork();
    if (child == 0) {
        if (who && !BecomeUser(*who)) _exit(9);
        setenv("TRACKLOOM_FAULTS", faults.c_str(), 1);
        setenv("TRACKLOOM_FAULT_REPORT", std::to_string(report).c_str(), 1);
        setenv("LD_PRELOAD", FAULT_SHIM, 1);
        // The sanitizers' run time need not come first: the fault library goes before it.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        const std::string size = std::to_string(count);
        const char fillText[] = {fill, '\0'};
        execl(SAVE_CHILD, SAVE_CHILD, path.c_str(), size.c_str(), fillText, static_cast<char*>(nullptr));
        _exit(9);
    }
    return child;
}

// The save's result, once the program has ended; empty when it ended otherwise.
std::optional<SaveResult> SaveResultOf(pid_t child) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    switch (WEXITSTATUS(status)) {
        case 0: return SaveResult::Ok;
        case 1: return SaveResult::OpenFailed;
        case 2: return SaveResult::WriteFailed;
        default: return std::nullopt;
    }
}

std::optional<SaveResult> SaveInChild(const std::optional<Identity>& who, const std::string& faults,
                                      const std::string& path, size_t count, char fill) {
    return SaveResultOf(StartSaveChild(who, faults, path, count, fill));
}

// A file of A's in a folder of root's, which A may not add to: the save writes
// it in place.
std::string InPlaceFileOfA(const TempDir& dir, const std::string& bytes, mode_t mode = 0644) {
    const std::string path = dir.WriteFile("sel.cfg", bytes);
    EXPECT_EQ(chown(path.c_str(), kUserA, kUserA), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
}

// A write in place that puts down half of its bytes and then fails (as a
// copy-on-write file system can, its space reserved): the old bytes go back.
TEST(SafeSaveTest, AnInPlaceWriteThatFailsPartWayPutsTheOldBytesBack) {
    if (geteuid() != 0) GTEST_SKIP() << "a file of another user in a folder of root's needs root";
    const size_t lengths[] = {10, 40000, 100000};  // shorter, as long as, longer than the old file
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        TempDir dir;
        OpenToAll(dir);
        std::string old;
        for (int i = 0; old.size() < 40000; ++i) old += "SONG_TRACK=" + std::to_string(i) + ",a song.mp3\r\n";
        old.resize(40000);
        const std::string path = InPlaceFileOfA(dir, old);
        const ino_t before = StatOf(path).st_ino;
        EXPECT_EQ(SaveInChild(kA, "half-write-eio", path, length, 'n'), SaveResult::WriteFailed);
        EXPECT_TRUE(ReadFileBytes(path) == old) << "the old file changed";
        EXPECT_EQ(StatOf(path).st_ino, before);
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
    }
}

// In place, a file its user may write but not read can't be saved: its old
// bytes could not be put back after a failure.
TEST(SafeSaveTest, AFileThatMayBeWrittenButNotReadIsNotWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "a file of another user in a folder of root's needs root";
    TempDir dir;
    OpenToAll(dir);
    const std::string path = InPlaceFileOfA(dir, "old list", 0200);
    EXPECT_TRUE(RunAs(kA, [&] { return SaveFileSafely(path, "new list") == SaveResult::OpenFailed; }));
    EXPECT_EQ(ReadFileBytes(path), "old list");
}

// Once the new file's fsync has passed it is saved: a close that fails after
// it (as NFS can report) is no failure, whichever way the file was written.
TEST(SafeSaveTest, ACloseErrorAfterTheFsyncIsNoFailure) {
    struct CloseCase {
        const char* what;
        const char* faults;
        bool inPlace;
    };
    const CloseCase cases[] = {
        {"an unnamed new file", "close-eio", false},
        {"a named temporary file", "close-eio,no-unnamed-files", false},
        {"in place", "close-eio", true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.inPlace && geteuid() != 0) GTEST_SKIP() << "a file of another user in a folder of root's needs root";
        TempDir dir;
        OpenToAll(dir);
        const std::string path = c.inPlace ? InPlaceFileOfA(dir, "old list") : dir.WriteFile("sel.cfg", "old list");
        EXPECT_EQ(SaveInChild(c.inPlace ? std::optional(kA) : std::nullopt, c.faults, path, 5000, 'n'), SaveResult::Ok);
        EXPECT_EQ(ReadFileBytes(path), std::string(5000, 'n'));
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
    }
}

// ---- a kill during the save

// Bytes whose last page the kernel can't hand out until the program says so
// (userfaultfd): a write of them stops there, mid-save, for as long as needed.
class StuckBytes {
public:
    explicit StuckBytes(size_t readable) : m_page(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
        m_readable = (readable + m_page - 1) / m_page * m_page;
        m_uffd = static_cast<int>(syscall(SYS_userfaultfd, O_CLOEXEC));
        uffdio_api api{UFFD_API, 0, 0};
        if (m_uffd < 0 || ioctl(m_uffd, UFFDIO_API, &api) != 0) return;
        void* memory = mmap(nullptr, m_readable + m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        m_bytes = static_cast<char*>(memory);
        std::fill(m_bytes, m_bytes + m_readable, 'n');
        uffdio_register stuck{{reinterpret_cast<__u64>(m_bytes + m_readable), m_page}, UFFDIO_REGISTER_MODE_MISSING, 0};
        m_ready = ioctl(m_uffd, UFFDIO_REGISTER, &stuck) == 0;
    }
    bool Ready() const { return m_ready; }
    std::string_view View() const { return {m_bytes, m_readable + m_page}; }
    // Waits until something reaches the stuck page.
    bool WaitUntilReached() const {
        pollfd p{m_uffd, POLLIN, 0};
        uffd_msg msg{};
        return poll(&p, 1, -1) == 1 && read(m_uffd, &msg, sizeof msg) == sizeof msg && msg.event == UFFD_EVENT_PAGEFAULT;
    }

private:
    size_t m_page;
    size_t m_readable = 0;
    int m_uffd = -1;
    char* m_bytes = nullptr;
    bool m_ready = false;
};

// A save killed half-way through writing leaves the old file as it was and no
// temporary file: the new file has no name until it is complete.
TEST(SafeSaveTest, AKillDuringTheSaveLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string old = "Trackloom Config\r\nNAME=old\r\n";
    const std::string path = dir.WriteFile("sel.cfg", old);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        StuckBytes bytes(1 << 20);
        if (!bytes.Ready()) {
            (void)!write(report[1], "U", 1);
            _exit(0);
        }
        std::thread watch([&] {
            if (bytes.WaitUntilReached()) (void)!write(report[1], "S", 1);
        });
        SaveFileSafely(path, bytes.View());  // never returns: the child is killed in it
        _exit(1);
    }
    close(report[1]);
    char state = 0;
    pollfd wait{report[0], POLLIN, 0};
    const bool reported = poll(&wait, 1, 60000) == 1 && read(report[0], &state, 1) == 1;
    if (!reported) kill(child, SIGKILL);
    close(report[0]);
    if (reported && state == 'S') {
        EXPECT_EQ(EntriesIn(dir.Path()), 1) << "a temporary file is there while the save writes";
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (reported && state == 'U') GTEST_SKIP() << "userfaultfd is not available, so a save can't be stopped mid-write";
    ASSERT_TRUE(reported && state == 'S') << "the save never reached its last bytes";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(EntriesIn(dir.Path()), 1) << "the kill left a temporary file";
}

// Makes this process behave like a file system without unnamed files: open
// with O_TMPFILE fails with EOPNOTSUPP, as on such a file system. For good.
bool RefuseUnnamedFiles() {
    constexpr unsigned kTmpFileBit = O_TMPFILE & ~O_DIRECTORY;
    constexpr unsigned kFlagsLow = offsetof(seccomp_data, args[2]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsLow),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpFileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where the file system has no unnamed files the save falls back to a named
// temporary file, and that is gone on every way out: after a save, and after
// one that failed part-way (the file-size limit).
TEST(SafeSaveTest, WithoutUnnamedFilesTheNamedTemporaryIsRemovedOnEveryWayOut) {
    TempDir dir;
    const std::string path = dir / "sel.cfg";
    const pid_t child = fork();
    if (child == 0) {
        if (!RefuseUnnamedFiles()) _exit(2);
        EXPECT_EQ(open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0600), -1);
        EXPECT_EQ(errno, EOPNOTSUPP);
        EXPECT_EQ(SaveFileSafely(path, "first"), SaveResult::Ok);
        EXPECT_EQ(SaveFileSafely(path, "second"), SaveResult::Ok);
        EXPECT_EQ(ReadFileBytes(path), "second");
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
        struct rlimit limit {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_EQ(SaveFileSafely(path, std::string(100000, 'n')), SaveResult::WriteFailed);
        EXPECT_EQ(ReadFileBytes(path), "second");
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
        _exit(ChildChecksPassed() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this kernel lets no process filter its own calls (seccomp)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Without unnamed files a signal that ends the program during the save (TERM,
// INT, HUP) still leaves no temporary file: the old file stays as it was and
// stands alone in its folder.
TEST(SafeSaveTest, ASignalDuringASaveWithANamedTemporaryRemovesIt) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string old = "Trackloom Config\r\nNAME=old\r\n";
        const std::string path = dir.WriteFile("sel.cfg", old);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = StartSaveChild(std::nullopt, "no-unnamed-files,stall-write", path, 5000, 'n', report[1]);
        close(report[1]);
        char state = 0;
        const bool stalled = read(report[0], &state, 1) == 1 && state == 'S';
        close(report[0]);
        if (stalled) {
            EXPECT_EQ(EntriesIn(dir.Path()), 2) << "no named temporary file while the save writes";
        }
        kill(child, stalled ? signal : SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(stalled) << "the save never began to write";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(SortedNames(dir.Path()), std::vector<std::string>{"sel.cfg"}) << "the signal left a temporary file";
    }
}

}  // namespace
