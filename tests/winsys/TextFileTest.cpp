#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"
#include "winsys/TextFile.hpp"

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (ReadTextLine(in, line)) lines.push_back(line);
    return lines;
}

TEST(TextFileTest, ReadsWholeLinesRemovingOnlyRealLineEnds) {
    EXPECT_EQ(Lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Lines("cr only\r"), (std::vector<std::string>{"cr only\r"}));
    EXPECT_EQ(Lines("\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Lines("").empty());
    const std::string longLine(100000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\n"), std::vector<std::string>{longLine});
}

TEST(TextFileTest, InMemoryLinesSplitLikeTheStreamReader) {
    for (const std::string bytes : {"a\r\nb\nc", "cr only\r", "\n\r\n", "", "x\n"}) {
        std::vector<std::string> lines;
        std::string_view rest = bytes;
        std::string_view line;
        while (NextTextLine(rest, line)) lines.emplace_back(line);
        EXPECT_EQ(lines, Lines(bytes)) << bytes;
    }
}

TEST(TextFileTest, FoldersCannotBeOpenedAsFiles) {
    TempDir dir;
    std::ifstream in;
    EXPECT_FALSE(OpenInputFile(in, dir.MakeDir("folder")));
    OutputFile out;
    EXPECT_FALSE(out.Open(dir / "folder"));
    EXPECT_EQ(SaveFileSafely(dir / "folder", "x"), SaveResult::OpenFailed);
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

TEST(TextFileTest, SafeSaveIntoAFolderWithoutRightsFailsToOpenAndKeepsTheOldFile) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& folder) {
        const std::string path = folder + "sel.cfg";
        std::ofstream(path) << "old";
        chmod(folder.c_str(), 0555);
        const bool ok = SaveFileSafely(path, "new") == SaveResult::OpenFailed && ReadFileBytes(path) == "old";
        chmod(folder.c_str(), 0755);
        return ok;
    }));
}

// A save that fails part-way (the file-size limit) reports it and leaves the old file.
TEST(TextFileTest, SafeSaveThatFailsPartWayKeepsTheOldFileByteForByte) {
    TempDir dir;
    const std::string old(5000, 'o');
    const std::string path = dir.WriteFile("sel.cfg", old);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(SaveFileSafely(path, std::string(100000, 'n')) == SaveResult::WriteFailed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(ReadFileBytes(path).size(), old.size());
    int leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) leftovers += e.path().filename() != "sel.cfg";
    EXPECT_EQ(leftovers, 0);  // no temporary file stays behind
}

TEST(TextFileTest, OutputFileReportsWriteErrors) {
    TempDir dir;
    const std::string path = dir / "MyList.m3u";
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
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

}  // namespace
