// The listed folder against FindFiles over what only POSIX file systems hold:
// links to folders and songs, dangling and looping links, pipes, names with a
// line break, and folders and songs that may not be read or searched.

#include <clocale>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "support/ListedFolderCheck.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace {

void MakeLinksAndPipes(const std::string& f) {
    std::ofstream(f + "song.mp3") << "0123";
    mkdir((f + "Folder").c_str(), 0755);
    symlink("Folder", (f + "to folder").c_str());
    symlink("Folder", (f + "folder link.mp3").c_str());
    symlink("song.mp3", (f + "to song.mp3").c_str());
    symlink("nowhere", (f + "gone.mp3").c_str());
    symlink("loop.mp3", (f + "loop.mp3").c_str());
    mkfifo((f + "pipe.mp3").c_str(), 0644);
    std::ofstream(f + "line\nbreak.mp3") << "x";
    mkdir((f + "line\nfolder").c_str(), 0755);
}

TEST(ListedFolderPosixTest, LinksPipesAndLineBreaksListAndOpenAsByPath) {
    TempDir dir;
    const std::string f = dir.MakeDir("F") + "/";
    MakeLinksAndPipes(f);
    EXPECT_TRUE(ListsAsFindFiles(f, {"*", "*.mp3"}));
    const std::optional<ListedFolder> folder = ListedFolder::Open(f);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(OpensAsByPath(*folder, {"song.mp3", "to song.mp3", "gone.mp3", "loop.mp3", "pipe.mp3",
                                        "folder link.mp3", "line\nbreak.mp3"}));
    const std::optional<ListedFolder> linked = folder->OpenSub("to folder");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(SameEntries(linked->List("*"), FindFiles(f + "to folder/*")));
    EXPECT_FALSE(folder->OpenSub("gone.mp3"));
    EXPECT_FALSE(folder->OpenSub("song.mp3"));
}

// Folders without read, search or any right, and songs nobody may read: each
// lists, or fails to, and opens as by its path.
TEST(ListedFolderPosixTest, FoldersAndSongsWithoutRightsListAndOpenAsByPath) {
    EXPECT_TRUE(RunUnprivileged([](const std::string& top) {
        bool same = true;
        for (const mode_t mode : {0000, 0100, 0400, 0500, 0300}) {
            const std::string f = top + "F" + std::to_string(mode) + "/";
            mkdir(f.c_str(), 0755);
            MakeLinksAndPipes(f);
            std::ofstream(f + "locked.mp3") << "0123";
            chmod((f + "locked.mp3").c_str(), 0);
            chmod(f.c_str(), mode);
            same = ListsAsFindFiles(f, {"*", "*.mp3"}) && same;
            const std::optional<ListedFolder> parent = ListedFolder::Open(top);
            const std::optional<ListedFolder> sub = parent ? parent->OpenSub("F" + std::to_string(mode)) : std::nullopt;
            if (sub) same = OpensAsByPath(*sub, {"song.mp3", "locked.mp3", "to song.mp3", "gone.mp3"}) && same;
            if (!sub && ListedFolder::Open(f)) {
                std::cerr << f << " opens by its path but not through its folder\n";
                same = false;
            }
        }
        return same;
    }));
}

// Under a UTF-8 locale, as the program runs once the toolkit has set it, names
// that are no UTF-8 and letters beyond ASCII match "*.mp3" as FindFiles matches them.
TEST(ListedFolderPosixTest, NamesOfAnyBytesMatchAsFindFilesInAUtf8Locale) {
    TempDir dir;
    for (const char* name : {"caf\xe9.mp3", "caf\xc3\xa9.MP3", "\xc4\xb0.mp3", "K\xe2\x84\xaa.mP3", "\xff\xfe.Mp3",
                             "x.mp\xc3\xbe", "y.\xe2\x84\xaa", "z.MP3x", "\xe2\x84\xaa.mp3"})
        dir.WriteFile(std::string("F/") + name, "x");
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool utf8 = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
    const bool same = ListsAsFindFiles(dir / "F/", {"*", "*.mp3"});
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(utf8);
    EXPECT_TRUE(same);
}

}  // namespace
