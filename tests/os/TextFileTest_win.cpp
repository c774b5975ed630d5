#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <iterator>

#include "support/TempDir.hpp"
#include "os/BoundedWaitFile.hpp"
#include "os/TextFile.hpp"

namespace {

namespace fs = std::filesystem;

void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// A read-only file is refused by the safe save and by the playlist writer, and stays as it was.
TEST(TextFileTest, AReadOnlyFileIsNeverReplaced) {
    TempDir dir;
    const std::string path = dir.WriteFile("sel.cfg", "keep me");
    MakeReadOnly(path);
    EXPECT_EQ(SaveFileSafely(path, "new"), SaveResult::OpenFailed);
    OutputFile out;
    EXPECT_FALSE(out.Open(path));
    EXPECT_TRUE(out.PermissionRefused());
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(EntriesIn(dir.Path()), 1);  // no temporary file stays behind
    EXPECT_FALSE(out.Open(dir / "missing/MyList.m3u"));
    EXPECT_FALSE(out.PermissionRefused());  // a missing folder is another failure
}

// Devices are no regular files: refused at once, never waited on.
TEST(TextFileTest, DevicesAreRefusedWithoutBlocking) {
    for (const char* device : {"CON", "NUL"}) {
        BoundedWaitFile file;
        EXPECT_EQ(file.Open(device), FileOpen::CannotOpen) << device;
    }
    OutputFile out;
    EXPECT_FALSE(out.Open("NUL"));
    EXPECT_EQ(SaveFileSafely("NUL", "x"), SaveResult::OpenFailed);
}

// Backslash paths, as the program builds them on Windows.
TEST(TextFileTest, BackslashPathsSaveAndRead) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    std::string path = dir / "sub\\sel.cfg";
    EXPECT_EQ(SaveFileSafely(path, "Trackloom Config\r\n"), SaveResult::Ok);
    BoundedWaitFile file;
    ASSERT_EQ(file.Open(path), FileOpen::Opened);
    std::istream in(&file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "Trackloom Config\r\n");
}

}  // namespace
