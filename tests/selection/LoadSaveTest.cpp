/*
 * Runs the view's load and save commands against real files in a temporary folder. Load and Save
 * queue a path as the file dialog's answer before calling the command, which asks for it while
 * running. The tests then compare the album table, the list rows, the file's bytes, the messages
 * and the Last Config setting, which must keep its value when a file cannot be opened, read or
 * written. Two tests save in a child process, because a file size limit or dropped rights would
 * otherwise stay with the test run.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/Unprivileged.hpp"
#include "support/ViewFixture.hpp"
#include "winsys/WinApp.hpp"
#include "winsys/TextFile.hpp"

namespace {

// Written just as a save writes it, with CR LF, five-digit tracks and eight-digit hex flags, so
// that loading and saving can be compared byte for byte. Both values of the album flag and of the
// song flag occur.
const char* const kExample =
    "Trackloom Config\r\nPATH=/music/Album One/\r\nNAME=Music_Album One\r\nFLAGS=1\r\n"
    "SONG_TRACK=00001,01 First Song.mp3\r\nSONG_FLAGS=0x00000001\r\nSONG_TRACK=00002,02 Second Song.mp3\r\n"
    "SONG_FLAGS=0x00000000\r\nSONG_TRACK=00003,03 Third Song.mp3\r\nSONG_FLAGS=0x00000001\r\nNEXT\r\n"
    "PATH=/music/Live Set/\r\nNAME=Music_Live Set\r\nFLAGS=0\r\nSONG_TRACK=00007,Encore.mp3\r\n"
    "SONG_FLAGS=0x00000001\r\nNEXT\r\n";

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

class LoadSaveTest : public ViewFixture {
protected:
    void Load(const std::string& path) {
        host.fileAnswers.push_back(path);
        view->OnLoadSelections();
    }
    void Save(const std::string& path) {
        host.fileAnswers.push_back(path);
        view->OnSaveSelections();
    }
};

TEST_F(LoadSaveTest, ExampleLoadsShowsAndSavesToTheSameBytes) {
    const std::string path = dir.WriteFile("sets/example.cfg", kExample);
    Load(path);
    EXPECT_EQ(host.fileRequests[0].title, "Load Selections");
    EXPECT_TRUE(host.fileRequests[0].open);
    EXPECT_EQ(host.fileRequests[0].filter, "Trackloom Files (*.cfg)|*.cfg|All Files (*.*)|*.*||");
    // The "p" marks Album One, which has one of its three songs switched off; Live Set, with its
    // only song on, has none.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"p\t Music_Album One", "\t Music_Live Set"}));
    EXPECT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    EXPECT_EQ(view->m_szConfigDir, dir / "sets");
    EXPECT_EQ(Setting("Last Config"), path);

    Save(dir / "sets/copy.cfg");
    EXPECT_EQ(host.fileRequests[1].title, "Save Selections");
    EXPECT_FALSE(host.fileRequests[1].open);
    EXPECT_EQ(host.fileRequests[1].defaultExt, "cfg");
    EXPECT_EQ(host.fileRequests[1].initialDir, dir / "sets");
    EXPECT_EQ(ReadFileBytes(dir / "sets/copy.cfg"), kExample);
    EXPECT_EQ(Setting("Last Config"), dir / "sets/copy.cfg");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LoadSaveTest, SaveStoresTheListSelectionFirstEvenWhenCancelled) {
    AddAlbum("a", "/a/", {}, 1);
    AddAlbum("b", "/b/");
    view->RefreshAlbumList();
    // The table was shown with a selected; these calls move the list's selection to b. The save
    // must copy it into m_bSelected before it asks for a file, or the cancelled dialog would lose
    // it.
    view->OnUnselectAll();
    view->m_listAlbums.SetSel(1, true);
    host.fileAnswers.push_back(std::nullopt);
    view->OnSaveSelections();
    EXPECT_EQ(view->m_albums[0].m_bSelected, 0);
    EXPECT_EQ(view->m_albums[1].m_bSelected, 1);
    EXPECT_EQ(Setting("Last Config"), "");
}

TEST_F(LoadSaveTest, SavingReplacesAnExistingFileWithoutAQuestion) {
    AddAlbum("a", "/a/");
    const std::string path = dir.WriteFile("old.cfg", "old contents");
    Save(path);
    EXPECT_EQ(ReadFileBytes(path), "Trackloom Config\r\nPATH=/a/\r\nNAME=a\r\nFLAGS=0\r\nNEXT\r\n");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LoadSaveTest, MissingFileClearsTheListAndKeepsLastConfig) {
    WriteSetting("Last Config", "/kept.cfg");
    AddAlbum("a", "/a/");
    view->RefreshAlbumList();
    Load(dir / "nothere/missing.cfg");
    // The / binds tighter than the +, so the words after the file name are appended to the folder
    // together with it.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "nothere/missing.cfg for read"});
    // The old albums go even though the file could not be opened, and the folder of the failed
    // path is still remembered.
    EXPECT_EQ(view->m_nAlbums, 0);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 0);
    EXPECT_EQ(view->m_szConfigDir, dir / "nothere");
    EXPECT_EQ(Setting("Last Config"), "/kept.cfg");
}

TEST_F(LoadSaveTest, EmptyFileAndFolderCannotBeRead) {
    // An empty file opens but has no header line to read, while a folder already fails at opening,
    // hence the two different messages.
    Load(dir.WriteFile("empty.cfg", ""));
    Load(dir.MakeDir("folder.cfg"));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Can't read " + dir / "empty.cfg correctly",
                                                       "Can't open " + dir / "folder.cfg for read"}));
    EXPECT_EQ(Setting("Last Config"), "");
}

TEST_F(LoadSaveTest, WrongHeaderIsReportedAndTheRestLoads) {
    // A wrong first line counts as the header all the same: it is reported and skipped, and the
    // load still becomes Last Config. The lines end in a bare LF here, which loads as CR LF does.
    const std::string path = dir.WriteFile("odd.cfg", "Some Other Header\nPATH=/m/\nNAME=kept\nNEXT\n");
    Load(path);
    EXPECT_EQ(host.messages, std::vector<std::string>{path + " is not in the correct format"});
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"\t kept"});
    EXPECT_EQ(Setting("Last Config"), path);
}

TEST_F(LoadSaveTest, HeaderAloneEmptiesTheTableAndBecomesLastConfig) {
    AddAlbum("a", "/a/");
    const std::string path = dir.WriteFile("h.cfg", "Trackloom Config\r\n");
    Load(path);
    EXPECT_EQ(view->m_nAlbums, 0);
    EXPECT_EQ(Setting("Last Config"), path);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LoadSaveTest, SaveThatFailsPartWayKeepsThePreviousFile) {
    // Each album takes at least 45 bytes in the file, so 200 of them need 9000 or more and the
    // save is sure to hit the 2048-byte limit below.
    for (int i = 0; i < 200; ++i) AddAlbum("album " + std::to_string(i), "/music/" + std::to_string(i) + "/");
    const std::string previous = std::string(kExample);
    const std::string path = dir.WriteFile("kept.cfg", previous);
    WriteSetting("Last Config", "/before.cfg");
    // The limit applies to the whole process and would also break later writes of the test run, so
    // only a child gets it.
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {2048, 2048};  // SIGXFSZ keeps its default action: the program must cope
        setrlimit(RLIMIT_FSIZE, &limit);
        Save(path);
        const bool ok = host.messages == std::vector<std::string>{"Can't write " + path} &&
                        Setting("Last Config") == "/before.cfg";
        // _exit ends the child on the spot: it neither returns into the test runner nor runs exit
        // handlers that belong to the parent. The exit status is all that the parent learns.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // SIGXFSZ ends a process by default. A save that let it through would make WIFEXITED false
    // here, even if the old file survived.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"kept.cfg"});  // no temporary file stays behind
}

// A FIFO or a file its user may not write is never replaced, and Last Config keeps its value.
TEST_F(LoadSaveTest, SaveRefusesAFifoAtOnceAndKeepsLastConfig) {
    AddAlbum("a", "/a/");
    const std::string fifo = dir / "sel.cfg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    WriteSetting("Last Config", "/before.cfg");
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so a save
    // that simply opened it would hang the test.
    Save(fifo);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + fifo + " for write"});
    EXPECT_EQ(Setting("Last Config"), "/before.cfg");
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(LoadSaveTest, SaveOverAReadOnlyFileChangesNothing) {
    AddAlbum("a", "/a/");
    WriteSetting("Last Config", "/before.cfg");
    // The unprivileged child must be able to reach and write the settings file.
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    for (const auto& folder : {config.parent_path(), config, config / "Wrenfold"}) chmod(folder.c_str(), 0777);
    // WriteSetting has to come first, since it creates the file whose mode is changed here.
    chmod(SettingsPath().c_str(), 0666);
    // Root may write a file whatever its mode says, so the refusal can only be seen without those
    // rights.
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        std::ofstream(path) << "Trackloom Config\r\n";
        chmod(path.c_str(), 0444);
        Save(path);
        struct stat st {};
        stat(path.c_str(), &st);
        const bool ok = host.messages == std::vector<std::string>{"Can't open " + path + " for write"} &&
                        ReadFileBytes(path) == "Trackloom Config\r\n" && (st.st_mode & 0777) == 0444 &&
                        Entries(folder) == std::vector<std::string>{"sel.cfg"};
        // The settings are writable here, so an unchanged value means the save did not write it.
        AfxGetApp()->WriteProfileString("General", "Probe", "written");
        return ok && Setting("Probe") == "written" && Setting("Last Config") == "/before.cfg";
    }));
    // Takes back the access opened to other users above.
    for (const auto& folder : {config.parent_path(), config, config / "Wrenfold"}) chmod(folder.c_str(), 0700);
}

TEST_F(LoadSaveTest, ASaveUnderTheLongestNameWorks) {
    AddAlbum("a", "/a/");
    // The name has 250 characters, and Linux file systems commonly allow 255 bytes. A temporary
    // file named by adding more than five characters to it could not be created.
    const std::string path = dir / (std::string(246, 'n') + ".cfg");
    Save(path);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Setting("Last Config"), path);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 16), "Trackloom Config");
}

// Gigabytes without a line end (a sparse file) give the message, in bounded memory.
TEST_F(LoadSaveTest, AHugeFileWithoutLineEndsCannotBeRead) {
    const std::string path = dir.WriteFile("huge.cfg", "Trackloom Config\nPATH=");
    // Extends the file to 40 GiB of zero bytes that take up no disk space. The header is good, so
    // it is the endless PATH line that must be given up early instead of being collected in
    // memory.
    ASSERT_EQ(truncate(path.c_str(), off_t{40} << 30), 0);
    WriteSetting("Last Config", "/before.cfg");
    Load(path);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't read " + path + " correctly"});
    EXPECT_EQ(view->m_nAlbums, 0);
    EXPECT_EQ(Setting("Last Config"), "/before.cfg");
}

// A slot freed by Clear List still held the selected flag of its last album.
TEST_F(LoadSaveTest, AnAlbumWithoutFlagsInAReusedSlotLoadsUnselected) {
    Load(dir.WriteFile("first.cfg", "Trackloom Config\nPATH=/a/\nNAME=a\nFLAGS=1\nSONG=s.mp3\nNEXT\n"));
    ASSERT_EQ(view->m_listAlbums.GetSelItems(), std::vector<int>{0});
    // This album has neither a FLAGS nor a song line, so the zeros checked below can only come
    // from resetting the slot that the first load filled.
    Load(dir.WriteFile("second.cfg", "Trackloom Config\nPATH=/b/\nNAME=b\nNEXT\n"));
    EXPECT_EQ(view->m_albums[0].m_bSelected, 0);
    EXPECT_EQ(view->m_albums[0].m_nSongs, 0);
    EXPECT_TRUE(view->m_listAlbums.GetSelItems().empty());
}

TEST_F(LoadSaveTest, SaveIntoAMissingFolderCannotOpen) {
    AddAlbum("a", "/a/");
    Save(dir / "no/such/folder/x.cfg");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Can't open " + dir / "no/such/folder/x.cfg for write"});
    // As with a failed load, the folder is remembered although nothing was saved there.
    EXPECT_EQ(view->m_szConfigDir, dir / "no/such/folder");
    EXPECT_EQ(Setting("Last Config"), "");
}

TEST_F(LoadSaveTest, TooManyAlbumsKeepTheFirst3000AndSayItOnce) {
    std::string file = "Trackloom Config\n";
    // Five albums more than the table holds. They are dropped, and together they give one message,
    // not five.
    for (int i = 0; i < 3005; ++i) file += "PATH=/m/" + std::to_string(i) + "/\nNAME=n" + std::to_string(i) + "\nNEXT\n";
    Load(dir.WriteFile("big.cfg", file));
    EXPECT_EQ(view->m_nAlbums, 3000);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 3000);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The album list is full (3000 albums)"});
}

TEST_F(LoadSaveTest, OddNamesSurviveSaveAndLoad) {
    // Blanks, quotes, a percent sign, a tab, bytes that are not valid UTF-8 and a very long name:
    // none may be trimmed, escaped or converted on the way to the file and back.
    const std::string odd[] = {"with blank", "100% \"quoted\"", "tab\there", "bytes \xff\xfe", std::string(250, 'n')};
    for (const std::string& name : odd) AddAlbum(name, "/music/" + name + "/", {{name + ".mp3", 1}});
    const std::string path = dir / "odd.cfg";
    Save(path);
    const std::string saved = ReadFileBytes(path);
    Load(path);
    ASSERT_EQ(view->m_nAlbums, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->m_albums[i].m_pszName, odd[i]);
        EXPECT_EQ(*view->m_albums[i].GetSongName(0), odd[i] + ".mp3");
    }
    // Saving the loaded table again must give the same bytes, which also covers what the loop does
    // not compare, such as paths, tracks and flags.
    Save(path);
    EXPECT_EQ(ReadFileBytes(path), saved);
}

}  // namespace
