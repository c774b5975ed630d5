// Selection files on Windows: UTF-8 without a byte-order mark, and files of
// earlier versions and other programs, in the ANSI code page, still load.

#include <gtest/gtest.h>

#include <windows.h>

#include <istream>

#include "album/AlbumOrder.hpp"
#include "os/BoundedWaitFile.hpp"
#include "os/TextFile.hpp"
#include "selection/SelectionFormat.hpp"
#include "support/TempDir.hpp"
#include "support/WideNames_win.hpp"

namespace {

struct Table {
    std::vector<CAlbum> albums = std::vector<CAlbum>(kMaxAlbums);
    int count = 0;
};

SelectionReadResult ReadFrom(const std::string& path, Table& table) {
    BoundedWaitFile file;
    if (file.Open(path) != FileOpen::Opened) return {};
    std::istream in(&file);
    return ReadSelectionFile(in, table.albums, table.count);
}

// Saved into a folder of CJK name, past 300 characters, and loaded again: every name as it was.
TEST(SelectionNamesTest, NamesRoundTripThroughASavedFile) {
    TempDir dir;
    Table saved;
    CAlbum& album = saved.albums[0];
    album.SetPath(dir / LongFolder() + "\\" + kCjkFolder + "\\");
    album.SetName("\xE6\x97\xA5\xE6\x9C\xAC_\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x90\xE3\x83\xA0");
    album.m_bSelected = 1;
    int track = 1;
    for (const std::string& song : SongsBesideEachOther()) album.AddSong(song, track++);
    saved.count = 1;

    dir.MakeDir("\xE6\x97\xA5\xE6\x9C\xAC sel");
    const std::string path = dir / "\xE6\x97\xA5\xE6\x9C\xAC sel\\x.cfg";
    ASSERT_EQ(SaveFileSafely(path, FormatSelectionFile(saved.albums, saved.count)), SaveResult::Ok);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.rfind("Trackloom Config\r\n", 0), 0u);  // no byte-order mark before the header
    EXPECT_NE(bytes.find("SONG_TRACK=00006,\xF0\x9F\x8E\xB8 riff.mp3\r\n"), std::string::npos);

    Table loaded;
    const SelectionReadResult result = ReadFrom(path, loaded);
    EXPECT_TRUE(result.headerOk);
    ASSERT_EQ(loaded.count, 1);
    EXPECT_EQ(loaded.albums[0].m_pszPath, album.m_pszPath);
    EXPECT_EQ(loaded.albums[0].m_pszName, album.m_pszName);
    EXPECT_EQ(loaded.albums[0].m_ppszSongs, album.m_ppszSongs);
}

// A file written in code page 1252 (as earlier versions wrote it) loads with its names.
TEST(SelectionNamesTest, AnAnsiFileLoadsInTheSystemCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the test preset runs Wine with LC_ALL=C.UTF-8: UTF-8 file names on the host, code page 1252";
    TempDir dir;
    const std::string path = dir.WriteFile("old.cfg",
                                           "Trackloom Config\r\n"
                                           "PATH=C:\\Musik\\Caf\xE9\\\r\n"
                                           "NAME=Musik_Caf\xE9\r\n"
                                           "FLAGS=1\r\n"
                                           "SONG_TRACK=00001,\xC4hnlich.mp3\r\n"
                                           "SONG_FLAGS=0x00000001\r\n"
                                           // a line of UTF-8 in the same file stays UTF-8
                                           "SONG_TRACK=00002,\xE6\x9B\xB2.mp3\r\n"
                                           "NEXT\r\n");
    Table loaded;
    EXPECT_TRUE(ReadFrom(path, loaded).headerOk);
    ASSERT_EQ(loaded.count, 1);
    EXPECT_EQ(loaded.albums[0].m_pszPath, "C:\\Musik\\Caf\xC3\xA9\\");
    EXPECT_EQ(loaded.albums[0].m_pszName, "Musik_Caf\xC3\xA9");
    EXPECT_EQ(loaded.albums[0].m_ppszSongs, (std::vector<std::string>{"\xC3\x84hnlich.mp3", "\xE6\x9B\xB2.mp3"}));
}

}  // namespace
