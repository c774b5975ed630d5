// What the start-up loads: the command-line file's folder, else Last Config.

#include <filesystem>

#include "os/Process.hpp"
#include "os/Separator.hpp"
#include "selection/Startup.hpp"
#include "support/CoreFixture.hpp"

namespace {

using StartupWorkTest = CoreFixture;

// The process works in `folder` while it lives, and in its old folder again after.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(Utf8Path(folder));
    }
    ~InFolder() { std::filesystem::current_path(m_old); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_old;
};

// Players resolve a relative playlist entry against the playlist's folder: a
// relative folder in the command-line file is taken from the current folder.
TEST_F(StartupWorkTest, ARelativeFolderIsTakenFromTheCurrentFolder) {
    const std::string file = dir.WriteFile("relative.txt", "Music\r\n");
    const InFolder inDir(dir.Path());
    const StartupWork work = DecideStartupWork(file, "#", messages);
    EXPECT_EQ(work.kind, StartupWork::ScanFolder);
    EXPECT_EQ(work.path, CurrentFolder() + kSeparator + "Music" + kSeparator + "-");
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(StartupWorkTest, LastConfigIsLoadedUnlessItBeginsWithHash) {
    const std::pair<std::string, StartupWork::Kind> cases[] = {
        {"#", StartupWork::Nothing},
        {"#/music/last.cfg", StartupWork::Nothing},
        {"/music/last.cfg", StartupWork::LoadSelections},
        {"", StartupWork::LoadSelections},  // and its load says it can't open ""
    };
    for (const auto& [lastConfig, kind] : cases) {
        const StartupWork work = DecideStartupWork("", lastConfig, messages);
        EXPECT_EQ(work.kind, kind) << lastConfig;
        if (kind == StartupWork::LoadSelections) {
            EXPECT_EQ(work.path, lastConfig);
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(StartupWorkTest, CommandLineFileNamesTheFolderToScanWhateverLastConfigSays) {
    const std::string folder = Native("Music");
    const std::pair<const char*, std::string> files[] = {
        {"two-lines.txt", folder + "\r\nignored second line\r\n"},
        {"no-line-end.txt", folder},
        {"lf.txt", folder + "\n"},
        {"notepad.txt", "\xEF\xBB\xBF" + folder + "\r\n"},  // the byte-order mark is no part of the name
    };
    for (const auto& [name, bytes] : files) {
        const StartupWork work = DecideStartupWork(dir.WriteFile(name, bytes), "/music/last.cfg", messages);
        EXPECT_EQ(work.kind, StartupWork::ScanFolder) << name;
        EXPECT_EQ(work.path, folder + kSeparator + "-") << name;
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(StartupWorkTest, UnreadableCommandLineFilesGiveTheirMessageAndNothingToDo) {
    const std::string missing = Native("missing.txt");
    const std::string empty = dir.WriteFile("empty.txt", "");
    const std::string folder = dir.MakeDir("folder.txt");
    for (const std::string& file : {missing, empty, folder})
        EXPECT_EQ(DecideStartupWork(file, "/music/last.cfg", messages).kind, StartupWork::Nothing) << file;
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Can't open " + missing + " for read",
                                                        "Can't read " + empty + " correctly",
                                                        "Can't open " + folder + " for read"}));
}

}  // namespace
