// The track-number prefix renamer's walk, with the platform's separator.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "os/Separator.hpp"
#include "support/CoreFixture.hpp"
#include "support/HiddenNameTrees.hpp"
#include "support/NoReplaceRefusal.hpp"
#include "support/TagBytes.hpp"
#include "tools/Renamer.hpp"

namespace {

class RenamerTest : public CoreFixture {
protected:
    void Rename(const std::string& folder) { RenameFolderTree(Native(folder) + kSeparator + "-", table, messages); }
    std::vector<std::string> Names(const std::string& folder) const { return SortedNames(dir / folder); }
    // Name, track and flags of each song of the album in `slot`, in album order.
    std::vector<std::tuple<std::string, int, int>> SongsWithData(int slot) const {
        std::vector<std::tuple<std::string, int, int>> songs;
        const CAlbum& album = table.m_albums[slot];
        for (int i = 0; i < album.m_nSongs; ++i)
            songs.emplace_back(*album.GetSongName(i), album.GetSongTrack(i), album.GetSongFlags(i));
        return songs;
    }
};

TEST_F(RenamerTest, PrefixesEachSongWithItsTrack) {
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    dir.WriteFile("R/Zero.mp3", SongBytes(0));
    dir.WriteFile("R/Big.mp3", SongBytes(123));
    dir.WriteFile("R/Tiny.mp3", "x");
    dir.WriteFile("R/7 Song.mp3", SongBytes(7));
    for (const char* kept : {"07 Song.mp3", "12.mp3", "99_x.mp3", "Other.MP3", "Song.mp3.bak", ".mp3"})
        dir.WriteFile(std::string("R/") + kept, SongBytes(5));
    Rename("R");
    EXPECT_EQ(Names("R"), (std::vector<std::string>{".mp3", "00_Tiny.mp3", "00_Zero.mp3", "07 Song.mp3", "07_7 Song.mp3",
                                                    "07_Song.mp3", "12.mp3", "123_Big.mp3", "99_x.mp3", "Other.MP3",
                                                    "Song.mp3.bak"}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't read 2nd last byte"});
}

// A folder as common encoders and taggers leave it: most songs carry only an
// ID3v2 tag at their start, and their last-but-one byte (170) is audio.
TEST_F(RenamerTest, TracksComeFromTheId3v2TagsOfTheSongs) {
    const std::string cafe = Id3v2Tag(3, PictureFrame(3, 100 * 1024) + TrackFrame(3, "3/12")) + Audio(4000);
    dir.WriteFile("R/Album/Caf\xc3\xa9 cr\xc3\xa8me.mp3", cafe);
    dir.WriteFile("R/Album/D\xc3\xa9j\xc3\xa0 vu.mp3",
                  Id3v2Tag(4, Frame(4, "TRCK", TextBody(1, Utf16("12", true, true)))) + Audio(4000));
    dir.WriteFile("R/Album/Old.mp3", Id3v2Tag(2, TrackFrame(2, "1")) + Audio(4000));
    // An old ID3v1.1 track left behind by a tagger that updated only the ID3v2 tag.
    dir.WriteFile("R/Album/Both.mp3", Id3v2Tag(3, TrackFrame(3, "5")) + Audio(4000) + Id3v1Tag(0, 9));
    dir.WriteFile("R/Album/Old v2.mp3", Id3v2Tag(3, TrackFrame(3, "0")) + Audio(4000) + Id3v1Tag(0, 2));
    dir.WriteFile("R/Album/Untagged.mp3", Audio(4000));
    dir.WriteFile("R/Album/Broken.mp3", Id3v2Tag(3, Frame(3, "TIT2", TextBody(0, "t"), 0, 90000) + TrackFrame(3, "6")) +
                                            Audio(4000));
    dir.WriteFile("R/Album/07 Kept.mp3", Id3v2Tag(3, TrackFrame(3, "4")) + Audio(4000));
    dir.WriteFile("R/Album/cover.jpg", Id3v2Tag(3, TrackFrame(3, "4")) + Audio(4000));
    Rename("R");
    EXPECT_EQ(Names("R/Album"),
              (std::vector<std::string>{"00_Broken.mp3", "00_Untagged.mp3", "01_Old.mp3", "02_Old v2.mp3",
                                        "03_Caf\xc3\xa9 cr\xc3\xa8me.mp3", "05_Both.mp3", "07 Kept.mp3",
                                        "12_D\xc3\xa9j\xc3\xa0 vu.mp3", "cover.jpg"}));
    EXPECT_EQ(ReadFileBytes(dir / "R/Album/03_Caf\xc3\xa9 cr\xc3\xa8me.mp3"), cafe);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(RenamerTest, WalksThreeLevelsAndRenamesMatchingFoldersAtTheLast) {
    dir.WriteFile("R/S/a.mp3", SongBytes(1));
    dir.WriteFile("R/S/T/b.mp3", SongBytes(2));
    dir.WriteFile("R/S/T/U/deep.mp3", SongBytes(3));
    dir.MakeDir("R/S/T/x.mp3");
    dir.WriteFile("R/x.mp3/inner.mp3", SongBytes(4));  // a folder at level 0: walked into, kept
    dir.WriteFile("R/S/y.mp3/z.mp3", SongBytes(5));    // a folder at level 1: walked into, kept
    Rename("R");
    EXPECT_EQ(Names("R/S"), (std::vector<std::string>{"01_a.mp3", "T", "y.mp3"}));
    EXPECT_EQ(Names("R/S/T"), (std::vector<std::string>{"00_x.mp3", "02_b.mp3", "U"}));
    EXPECT_EQ(Names("R/S/T/U"), std::vector<std::string>{"deep.mp3"});
    EXPECT_EQ(Names("R/x.mp3"), std::vector<std::string>{"04_inner.mp3"});
    EXPECT_EQ(Names("R/S/y.mp3"), std::vector<std::string>{"05_z.mp3"});
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + Native("R/S/T/") + "/x.mp3"});
}

// Where the file system refuses its no-replace rename, a folder at the last level
// is renamed too (it cannot take a hard link), and the walk goes on after it.
TEST_F(RenamerTest, FoldersAreRenamedWhereTheFileSystemRefusesNoReplace) {
    NoReplaceRefused refusal;
    dir.MakeDir("R/S/T/y.mp3");
    dir.WriteFile("R/S/T/z.mp3", SongBytes(2));
    dir.WriteFile("R/S/a.mp3", SongBytes(1));
    Rename("R");
    EXPECT_EQ(Names("R/S/T"), (std::vector<std::string>{"00_y.mp3", "02_z.mp3"}));
    EXPECT_EQ(Names("R/S"), (std::vector<std::string>{"01_a.mp3", "T"}));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + Native("R/S/T/") + "/y.mp3"});
}

TEST_F(RenamerTest, CollisionStopsTheWalkAndLosesNoFile) {
    dir.WriteFile("R/A.mp3", SongBytes(1));
    dir.WriteFile("R/Song.mp3", SongBytes(7));
    dir.WriteFile("R/07_Song.mp3", "existing");
    dir.WriteFile("R/Zed.mp3", SongBytes(9));
    AddAlbum("R", Native("R/"), {{"A.mp3", 1}, {"Song.mp3", 2}, {"Zed.mp3", 3}});
    Rename("R");
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Can't rename " + Native("R/Song.mp3") + "\nRenaming stopped"});
    EXPECT_EQ(Songs(0), (std::vector<std::string>{"01_A.mp3", "Song.mp3", "Zed.mp3"}));  // as on disk
    EXPECT_EQ(Names("R"), (std::vector<std::string>{"01_A.mp3", "07_Song.mp3", "Song.mp3", "Zed.mp3"}));
    EXPECT_EQ(ReadFileBytes(dir / "R/07_Song.mp3"), "existing");
    EXPECT_EQ(ReadFileBytes(dir / "R/Song.mp3"), SongBytes(7));
}

// The albums of the table that list renamed files take the new names at once, whatever
// separators their paths are written with; nothing else of them changes, and albums of
// other folders keep theirs, the same names included.
TEST_F(RenamerTest, AlbumsListingRenamedFilesTakeTheNewNames) {
    dir.WriteFile("R/Rock/Song.mp3", SongBytes(7));
    dir.WriteFile("R/Rock/a.mp3", SongBytes(1));
    dir.WriteFile("R/Rock/07 Kept.mp3", SongBytes(3));
    dir.WriteFile("R/Rock/Live/b.mp3", SongBytes(9));
    dir.WriteFile("Other/Song.mp3", SongBytes(7));
    AddAlbum("Rock", Native("R/Rock/"), {{"Song.mp3", 4, 0}, {"Gone.mp3", 2}, {"a.mp3", 1, 3}, {"07 Kept.mp3", 3}}, 1);
    AddAlbum("Rock_Live", dir / "R/Rock/Live/", {{"b.mp3", 1}});  // "/" on Windows too
    AddAlbum("Other", Native("Other/"), {{"Song.mp3", 7}, {"a.mp3", 1}});
    AddAlbum("Rock_Live_Elsewhere", Native("R/Rock/"), {{"b.mp3", 1}});  // a name of another folder
    Rename("R");
    EXPECT_EQ(SongsWithData(0), (std::vector<std::tuple<std::string, int, int>>{
                                    {"07_Song.mp3", 4, 0}, {"Gone.mp3", 2, 1}, {"01_a.mp3", 1, 3}, {"07 Kept.mp3", 3, 1}}));
    EXPECT_EQ(table.m_albums[0].m_pszName, "Rock");
    EXPECT_EQ(table.m_albums[0].m_pszPath, Native("R/Rock/"));
    EXPECT_EQ(table.m_albums[0].m_bSelected, 1);
    EXPECT_EQ(Songs(1), std::vector<std::string>{"09_b.mp3"});
    EXPECT_EQ(Songs(2), (std::vector<std::string>{"Song.mp3", "a.mp3"}));
    EXPECT_EQ(Songs(3), std::vector<std::string>{"b.mp3"});
    EXPECT_TRUE(messages.texts.empty());
}

// The "._" companions other systems leave beside songs are no songs.
TEST_F(RenamerTest, CompanionFilesKeepTheirNames) {
    dir.WriteFile("R/._Song.mp3", SongBytes(1));
    dir.WriteFile("R/S/._T/a.mp3", SongBytes(2));
    dir.WriteFile("R/S/b.mp3", SongBytes(3));
    Rename("R");
    EXPECT_EQ(Names("R"), (std::vector<std::string>{"._Song.mp3", "S"}));
    EXPECT_EQ(Names("R/S"), (std::vector<std::string>{"._T", "03_b.mp3"}));
    EXPECT_EQ(Names("R/S/._T"), std::vector<std::string>{"a.mp3"});
}

// Names no ANSI code page holds, and names a best fit would turn into another
// file's name, are renamed as themselves.
TEST_F(RenamerTest, NamesOfAnyScriptAreRenamedAsThemselves) {
    const std::string names[] = {"\xE6\x9B\xB2.mp3", "\xF0\x9F\x8E\xB8 riff.mp3", "a.mp3", "\xC4\x81.mp3",
                                 "\xC5\x8Csaka.mp3"};
    for (size_t i = 0; i < std::size(names); ++i)
        dir.WriteFile("R/\xE6\x97\xA5\xE6\x9C\xAC/" + names[i], SongBytes(static_cast<int>(i) + 1));
    Rename("R");
    EXPECT_EQ(Names("R/\xE6\x97\xA5\xE6\x9C\xAC"),
              (std::vector<std::string>{"01_\xE6\x9B\xB2.mp3", "02_\xF0\x9F\x8E\xB8 riff.mp3", "03_a.mp3",
                                        "04_\xC4\x81.mp3", "05_\xC5\x8Csaka.mp3"}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(RenamerTest, SecondRunChangesNothing) {
    dir.WriteFile("R/S/a.mp3", SongBytes(3));
    for (int run = 0; run < 2; ++run) {
        Rename("R");
        EXPECT_EQ(Names("R/S"), std::vector<std::string>{"03_a.mp3"});
    }
    EXPECT_TRUE(messages.texts.empty());
}

using RenamerHiddenNameTest = HiddenNameTrees;

// A companion file ("._" and the name of the song it describes) keeps its name,
// and no companion folder is walked, on every system.
TEST_F(RenamerHiddenNameTest, CompanionNamesKeepTheirNames) {
    const HiddenNameCase cases[] = {
        {"._01 Song.mp3", {"R/._01 Song.mp3"}},
        {"S/._Song.mp3", {"R/S/._Song.mp3"}},
        {"S/T/._Song.mp3", {"R/S/T/._Song.mp3"}},
        {"._S/Song.mp3", {"R/._S/Song.mp3"}},
        {"S/._T/Song.mp3", {"R/S/._T/Song.mp3"}},
        {"S/a._b.mp3", {"R/S/05_a._b.mp3"}},
        {"_.S/T/_._1.mp3", {"R/_.S/T/05__._1.mp3"}},
    };
    for (const HiddenNameCase& c : cases) EXPECT_EQ(RenamedOf(c.entry), c.expected) << c.entry;
    EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
