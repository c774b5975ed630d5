// The platform calls with names outside the ANSI code page and with paths past
// MAX_PATH: listing, opening, saving, renaming, the track reader, the current folder.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "os/BoundedWaitFile.hpp"
#include "os/FileOps.hpp"
#include "os/FolderSearch.hpp"
#include "os/Process.hpp"
#include "os/TextFile.hpp"
#include "album/TrackNumber.hpp"
#include "support/TempDir.hpp"
#include "support/WideNames_win.hpp"

namespace {

std::vector<std::string> Names(const std::optional<std::vector<FindEntry>>& entries) {
    std::vector<std::string> names;
    for (const FindEntry& e : entries.value()) names.push_back(e.name);
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), ListingOrderLess);
    return names;
}

std::string ReadThrough(const std::string& path) {
    BoundedWaitFile file;
    if (file.Open(path) != FileOpen::Opened) return "<no open>";
    std::istream in(&file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class WideNamesTest : public ::testing::TestWithParam<const char*> {
protected:
    // The folder the case works in: CJK, or past 300 characters.
    std::string Folder() const { return m_dir / (std::string(GetParam()) == "Long" ? LongFolder() : kCjkFolder) + "\\"; }
    TempDir m_dir;
};

// Every song is listed under its own name: none lost, none replaced by another's.
TEST_P(WideNamesTest, TheFolderSearchListsEveryName) {
    const std::string folder = Folder();
    const std::vector<std::string> songs = SongsBesideEachOther();
    for (const std::string& song : songs) m_dir.WriteFile(folder.substr(m_dir.Path().size()) + song, song);
    m_dir.MakeDir(folder.substr(m_dir.Path().size()) + "\xE6\x97\xA5 sub");
    const auto entries = FindFiles(folder + "*.mp3");
    EXPECT_EQ(Names(entries), Sorted(songs));
    EXPECT_EQ(Names(FindFiles(folder + "*")).size(), songs.size() + 1);
    if (std::string(GetParam()) == "Long") {
        EXPECT_GT(folder.size() + kCjkSong.size(), 300u);
    }
    EXPECT_TRUE(PathExists(folder + "\xE6\x97\xA5 sub"));
    // The parent lists the name of the folder as it is.
    const size_t cut = folder.find_last_of('\\', folder.size() - 2);
    const std::vector<std::string> parent = Names(FindFiles(folder.substr(0, cut + 1) + "*"));
    EXPECT_EQ(parent, std::vector<std::string>{folder.substr(cut + 1, folder.size() - cut - 2)});
}

// Open, write, save safely over an old file, and rename: each reaches the file it names.
TEST_P(WideNamesTest, FilesOpenSaveAndRenameUnderTheirNames) {
    const std::string folder = Folder();
    m_dir.MakeDir(folder.substr(m_dir.Path().size()));
    const std::string emoji = folder + kEmojiSong;
    OutputFile out;
    ASSERT_TRUE(out.Open(emoji));
    ASSERT_TRUE(out.Write("riff"));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFileBytes(emoji), "riff");
    EXPECT_EQ(ReadThrough(emoji), "riff");
    EXPECT_TRUE(PathExists(emoji));
    EXPECT_FALSE(PathExists(folder + "?? riff.mp3"));

    const std::string selection = folder + "\xE6\x97\xA5\xE6\x9C\xAC sel.cfg";
    EXPECT_EQ(SaveFileSafely(selection, "first"), SaveResult::Ok);
    EXPECT_EQ(SaveFileSafely(selection, "second"), SaveResult::Ok);  // over the old one
    EXPECT_EQ(ReadThrough(selection), "second");

    // ā.mp3 beside a.mp3: a best-fit conversion would rename onto, or open, the other.
    m_dir.WriteFile(folder.substr(m_dir.Path().size()) + kPlainSong, "plain");
    EXPECT_TRUE(RenameNoReplace(emoji, folder + "01_" + kMacronSong));
    EXPECT_EQ(ReadThrough(folder + "01_" + kMacronSong), "riff");
    EXPECT_FALSE(RenameNoReplace(folder + "01_" + kMacronSong, folder + kPlainSong));
    EXPECT_EQ(ReadThrough(folder + kPlainSong), "plain");
    EXPECT_EQ(Names(FindFiles(folder + "*")),
              Sorted({"01_" + kMacronSong, kPlainSong, "\xE6\x97\xA5\xE6\x9C\xAC sel.cfg"}));
}

TEST_P(WideNamesTest, TheTrackReaderReadsEverySong) {
    const std::string folder = Folder();
    int track = 1;
    for (const std::string& song : SongsBesideEachOther())
        m_dir.WriteFile(folder.substr(m_dir.Path().size()) + song, SongBytes(track++));
    track = 1;
    for (const std::string& song : SongsBesideEachOther()) {
        const TrackTagsRead result = ReadTrackTags(folder + song);
        EXPECT_EQ(result.status, TrackTagsRead::Ok) << song;
        EXPECT_EQ(result.track, track++) << song;
    }
    EXPECT_EQ(ReadTrackTags(folder + "?.mp3").status, TrackTagsRead::OpenFailed);
}

INSTANTIATE_TEST_SUITE_P(Folders, WideNamesTest, ::testing::Values("Cjk", "Long"),
                         [](const auto& info) { return std::string(info.param); });

// Bytes that are no UTF-8 text name no file: "caf\xE9" (café in code page 1252) is
// not taken for café.mp3, nor for any other name.
TEST(WideNamesTest, BytesThatAreNoUtf8NameNoFile) {
    TempDir dir;
    const std::string cafe = dir.WriteFile(kCafeSong, "cafe");
    EXPECT_TRUE(PathExists(cafe));
    EXPECT_FALSE(PathExists(dir / "caf\xE9.mp3"));
    EXPECT_EQ(ReadTrackTags(dir / "caf\xE9.mp3").status, TrackTagsRead::OpenFailed);
    EXPECT_EQ(SaveFileSafely(dir / "caf\xE9.mp3", "x"), SaveResult::OpenFailed);
    EXPECT_FALSE(RenameNoReplace(cafe, dir / "caf\xE9.mp3"));
    EXPECT_EQ(ReadFileBytes(cafe), "cafe");
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A path in the extended-length form still takes "/" and ".." as the program writes them.
TEST(WideNamesTest, LongPathsAreNormalisedBeforeTheirPrefix) {
    TempDir dir;
    const std::string folder = dir / LongFolder() + "\\";
    dir.WriteFile(LongFolder() + "\\" + kCjkSong, "song");
    const std::string viaParent = folder + "..\\" + LongFolder().substr(LongFolder().rfind('\\') + 1) + "/" + kCjkSong;
    ASSERT_GT(viaParent.size(), 300u);
    EXPECT_EQ(ReadThrough(viaParent), "song");
}

// The current folder comes back as UTF-8, whatever its name.
TEST(WideNamesTest, TheCurrentFolderIsProgramText) {
    TempDir dir;
    const std::string folder = dir.MakeDir(kCjkFolder);
    const std::filesystem::path before = std::filesystem::current_path();
    ASSERT_TRUE(SetCurrentDirectoryW(Utf8Path(folder).c_str()));
    const std::string current = CurrentFolder();
    std::filesystem::current_path(before);
    EXPECT_EQ(Utf8Path(current), Utf8Path(folder));
}

}  // namespace
