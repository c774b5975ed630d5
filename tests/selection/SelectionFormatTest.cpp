/*
 * Checks the text form of a selection file in memory, without touching the disk. A test feeds
 * bytes through a string stream into a table of album slots, then looks at the slots, the album
 * count and the result flags. Several tests also format the table again and compare bytes, which
 * covers path, name, flags and songs in one step. Reading sorts an album's songs by track when its
 * NEXT line closes it, so song indexes in the checks follow track order and not line order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>

#include "album/AlbumOrder.hpp"
#include "selection/SelectionFormat.hpp"

namespace {

// The bytes a text-mode write puts on disk: every "\n" becomes "\r\n".
std::string TextModeBytes(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Text that already holds "\r\n" would come out with "\r\r\n", so callers pass text with
        // bare "\n".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Kept with bare "\n" so that tests can read it as it stands or through TextModeBytes. Its songs
// are already in track order, with five-digit tracks and eight-digit flags, because saving has to
// reproduce it byte for byte.
const char* const kExample =
    "Trackloom Config\n"
    "PATH=C:\\Music\\Album One\\\n"
    "NAME=Music_Album One\n"
    "FLAGS=1\n"
    "SONG_TRACK=00001,01 First Song.mp3\n"
    "SONG_FLAGS=0x00000001\n"
    "SONG_TRACK=00002,02 Second Song.mp3\n"
    "SONG_FLAGS=0x00000000\n"
    "SONG_TRACK=00003,03 Third Song.mp3\n"
    "SONG_FLAGS=0x00000001\n"
    "NEXT\n"
    "PATH=C:\\Music\\Live Set\\\n"
    "NAME=Music_Live Set\n"
    "FLAGS=0\n"
    "SONG_TRACK=00007,Encore.mp3\n"
    "SONG_FLAGS=0x00000001\n"
    "NEXT\n";

// The slots exist from the start and count says how many are in use. Read resets neither, so a
// test that reads into one Table twice has to empty the slots and set count back itself.
struct Table {
    std::vector<CAlbum> albums = std::vector<CAlbum>(kMaxAlbums);
    int count = 0;
    SelectionReadResult Read(const std::string& bytes) {
        std::istringstream in(bytes);
        return ReadSelectionFile(in, albums, count);
    }
};

TEST(SelectionFormatTest, ExampleLoadsAndSavesToTheSameBytes) {
    Table t;
    const SelectionReadResult r = t.Read(TextModeBytes(kExample));
    EXPECT_TRUE(r.readAnything);
    EXPECT_TRUE(r.headerOk);
    ASSERT_EQ(t.count, 2);
    EXPECT_EQ(t.albums[0].m_pszName, "Music_Album One");
    EXPECT_EQ(t.albums[0].m_bSelected, 1);
    EXPECT_EQ(t.albums[0].GetSongFlags(1), 0);
    // The album's one song keeps track 7: with SONG_TRACK the number comes from the line, not from
    // the song's position.
    EXPECT_EQ(t.albums[1].GetSongTrack(0), 7);
    EXPECT_EQ(FormatSelectionFile(t.albums, t.count), TextModeBytes(kExample));
}

TEST(SelectionFormatTest, LfOnlyFileReadsLikeCrLf) {
    Table crlf, lf;
    crlf.Read(TextModeBytes(kExample));
    lf.Read(kExample);
    // Comparing the formatted output covers every field that is written, so a "\r" left at the end
    // of a name or path would show here.
    EXPECT_EQ(FormatSelectionFile(lf.albums, lf.count), FormatSelectionFile(crlf.albums, crlf.count));
}

TEST(SelectionFormatTest, OlderSongLinesAreNumberedAndEnabled) {
    Table t;
    // SONG lines carry neither track nor flags: the reader counts 1, 2, 3 within the album and
    // gives each song flags 1.
    t.Read("Trackloom Config\nPATH=/m/\nNAME=A\nFLAGS=1\nSONG=01 First Song.mp3\nSONG=02 Second Song.mp3\n"
           "SONG=03 Third Song.mp3\nNEXT\nPATH=/n/\nNAME=B\nSONG=x.mp3\nNEXT\n");
    ASSERT_EQ(t.count, 2);
    ASSERT_EQ(t.albums[0].m_nSongs, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.albums[0].GetSongTrack(i), i + 1);
        EXPECT_EQ(t.albums[0].GetSongFlags(i), 1);
    }
    EXPECT_EQ(t.albums[1].GetSongTrack(0), 1);  // the counter starts again per album
    EXPECT_EQ(t.albums[1].m_bSelected, 0);      // no FLAGS line: not selected
}

TEST(SelectionFormatTest, LinesAreAppliedAsTheTableSays) {
    Table t;
    // The second PATH replaces the first. SONG_FLAGS applies to the song added last, so 6 goes to
    // a.mp3 (track 1), which moves ahead of b.mp3 (track 2) at NEXT and takes its flags along. In
    // the second album "PATH" without "=" is ignored, while "SONG=" does add a song, with an empty
    // name.
    t.Read("Trackloom Config\n"
           "\n"
           "SONG_FLAGS=0x00000000\n"  // before any song: nothing
           "garbage line\n"
           "PATH=/first/\n"
           "PATH=/second/\n"
           "name=lower case is no NAME line\n"
           "NAME=Album\n"
           "SONG_TRACK=00002,b.mp3\n"
           "   \n"
           "SONG_TRACK=00001,a.mp3\n"
           "SONG_FLAGS=0x00000006\n"
           "NEXT\n"
           "PATH\n"
           "SONG=\n"
           "NEXT\n");
    ASSERT_EQ(t.count, 2);
    const CAlbum& a = t.albums[0];
    EXPECT_EQ(a.m_pszPath, "/second/");
    EXPECT_EQ(a.m_pszName, "Album");
    ASSERT_EQ(a.m_nSongs, 2);
    EXPECT_EQ(*a.GetSongName(0), "a.mp3");  // sorted at NEXT
    EXPECT_EQ(a.GetSongFlags(0), 6);
    // b.mp3 has no SONG_FLAGS line of its own and keeps the default 1.
    EXPECT_EQ(a.GetSongFlags(1), 1);
    EXPECT_EQ(t.albums[1].m_pszPath, "");
    EXPECT_EQ(t.albums[1].m_pszName, "");
    EXPECT_EQ(*t.albums[1].GetSongName(0), "");
}

// A NUL ends every line's text, the header's too: no name read is more than what
// comes before it.
TEST(SelectionFormatTest, ALineEndsAtItsFirstNul) {
    using namespace std::string_literals;
    Table t;
    // The s suffix on the last piece makes the whole joined literal a std::string with its length.
    // As a plain C string it would end at the first NUL, and the test would read just the header.
    const auto r = t.Read("Trackloom Config\0trailer\n"
                          "PATH=/music/a\0/../../home/victim/\n"
                          "NAME=Album\0 Other\n"
                          "FLAGS=1\0\n"
                          "SONG_TRACK=00003,x.mp3\0.txt\n"
                          "SONG_FLAGS=0x00000000\0\n"
                          "NEXT\0\n"s);
    EXPECT_TRUE(r.headerOk);
    ASSERT_EQ(t.count, 1);
    const CAlbum& a = t.albums[0];
    EXPECT_EQ(a.m_pszPath, "/music/a");
    EXPECT_EQ(a.m_pszName, "Album");
    EXPECT_EQ(a.m_bSelected, 1);
    ASSERT_EQ(a.m_nSongs, 1);
    EXPECT_EQ(*a.GetSongName(0), "x.mp3");
    EXPECT_EQ(a.GetSongTrack(0), 3);
    EXPECT_EQ(a.GetSongFlags(0), 0);
}

// Lines exactly as long as a prefix, with and without line end: nothing is read past them.
TEST(SelectionFormatTest, LinesNoLongerThanTheirPrefixAreIgnored) {
    for (const std::string last : {"SONG", "SONG_", "PATH", "NAME", "FLAGS"}) {
        Table t;
        // The last word is appended without a line end, so the input stops right where a "=" or
        // more text would follow. SONG=x.mp3 is the one line here that adds a song.
        t.Read("Trackloom Config\nSONG\nSONG_\nSONG_TRACK\nSONG_FLAGS\nSONG=x.mp3\nNEXT\n" + last);
        ASSERT_EQ(t.count, 1) << last;
        EXPECT_EQ(t.albums[0].m_nSongs, 1) << last;
    }
}

// Slots emptied by Clear List keep their selected flag; a new album never inherits it.
TEST(SelectionFormatTest, EveryAlbumStartsUnselectedWhateverItsSlotHeld) {
    Table t;
    // The third album is never closed, so its slot was written to without being counted. The
    // second read fills three slots in order to reach that one as well.
    t.Read("Trackloom Config\nNAME=a\nFLAGS=1\nNEXT\nNAME=b\nFLAGS=1\nNEXT\nNAME=open\nFLAGS=1\n");
    for (int a = 0; a < t.count; ++a) t.albums[a].FreeContents();  // as Clear List does
    t.count = 0;
    t.Read("Trackloom Config\nNAME=c\nNEXT\nNAME=d\nNEXT\nNAME=e\nNEXT\n");
    ASSERT_EQ(t.count, 3);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(t.albums[a].m_bSelected, 0) << a;
}

TEST(SelectionFormatTest, ALineBeyondTheLimitStopsTheRead) {
    Table t;
    // With a limit of 64 the short lines pass and the 105 characters of the last NAME line do not,
    // so the read has got something before it stops.
    std::istringstream in("Trackloom Config\nNAME=a\nNEXT\nNAME=" + std::string(100, 'x') + "\nNEXT\n");
    const SelectionReadResult result = ReadSelectionFile(in, t.albums, t.count, 64);
    EXPECT_TRUE(result.readAnything);
    EXPECT_TRUE(result.lineTooLong);
    // The header line falls under the same limit as the lines after it.
    std::istringstream header(std::string(100, 'T'));
    EXPECT_TRUE(ReadSelectionFile(header, t.albums, t.count, 64).lineTooLong);
}

TEST(SelectionFormatTest, UnreadableNumbersAndOddTrackLines) {
    Table t;
    // In track order the songs are -3, 0 (from "abc"), the one without a comma, and 123456. The
    // name starts after the first comma, so later commas belong to it.
    t.Read("Trackloom Config\nFLAGS=yes\nSONG_TRACK=abc,a.mp3\nSONG_FLAGS=0xzz\nSONG_TRACK=00004\n"
           "SONG_FLAGS=0x2\nSONG_TRACK=-3,neg.mp3\nSONG_TRACK=123456,six, with comma.mp3\nNEXT\n");
    ASSERT_EQ(t.count, 1);
    const CAlbum& a = t.albums[0];
    EXPECT_EQ(a.m_bSelected, 0);
    ASSERT_EQ(a.m_nSongs, 4);
    EXPECT_EQ(*a.GetSongName(0), "neg.mp3");
    EXPECT_EQ(a.GetSongTrack(0), -3);
    EXPECT_EQ(*a.GetSongName(1), "a.mp3");  // unreadable track: 0
    EXPECT_EQ(a.GetSongFlags(1), 1);        // unreadable flags: unchanged
    EXPECT_EQ(*a.GetSongName(2), "");       // no comma: no name
    EXPECT_EQ(a.GetSongFlags(2), 2);
    EXPECT_EQ(*a.GetSongName(3), "six, with comma.mp3");
    EXPECT_EQ(a.GetSongTrack(3), 123456);
}

TEST(SelectionFormatTest, NumbersReadAsTheCLibraryWouldStoreThem) {
    Table t;
    // Tracks beyond int are clamped to its ends, whereas flags keep their low 32 bits. The songs
    // change places at NEXT: small.mp3 becomes index 0 and brings the flags read from 0x-1.
    t.Read("Trackloom Config\nFLAGS= +7\nSONG_TRACK=99999999999,big.mp3\nSONG_FLAGS=0x1ffffffff\n"
           "SONG_TRACK=-99999999999,small.mp3\nSONG_FLAGS=0x-1\nNEXT\n");
    ASSERT_EQ(t.count, 1);
    const CAlbum& a = t.albums[0];
    EXPECT_EQ(a.m_bSelected, 7);
    EXPECT_EQ(a.GetSongTrack(0), INT_MIN);  // clamped, and sorted first
    EXPECT_EQ(a.GetSongFlags(0), -1);       // 0x-1: all bits set
    EXPECT_EQ(a.GetSongTrack(1), INT_MAX);
    EXPECT_EQ(a.GetSongFlags(1), -1);       // the low 32 bits of 0x1ffffffff
}

TEST(SelectionFormatTest, WideAndNegativeTracksSurviveARoundTrip) {
    Table t;
    // "-0001" is how "%05d" writes -1, since the sign counts towards the five places; 123456 needs
    // six and is not cut.
    t.Read("Trackloom Config\nPATH=/m/\nNAME=A\nFLAGS=1\nSONG_TRACK=-0001,neg.mp3\nSONG_FLAGS=0x00000001\n"
           "SONG_TRACK=123456,wide.mp3\nSONG_FLAGS=0x00000001\nNEXT\n");
    const std::string saved = FormatSelectionFile(t.albums, t.count);
    Table again;
    again.Read(saved);
    EXPECT_EQ(FormatSelectionFile(again.albums, again.count), saved);
    EXPECT_EQ(*again.albums[0].GetSongName(0), "neg.mp3");
    EXPECT_EQ(*again.albums[0].GetSongName(1), "wide.mp3");
    EXPECT_NE(saved.find("SONG_TRACK=123456,wide.mp3\r\n"), std::string::npos);
}

TEST(SelectionFormatTest, HeaderIsCheckedButNotRequired) {
    Table noHeader;
    // The first line is taken as the header whatever it holds, so /skipped/ is lost and the second
    // PATH counts.
    const auto r = noHeader.Read("PATH=/skipped/\nPATH=/m/\nNAME=A\nNEXT\n");
    EXPECT_FALSE(r.headerOk);
    EXPECT_EQ(noHeader.count, 1);
    EXPECT_EQ(noHeader.albums[0].m_pszPath, "/m/");

    Table alone;
    const auto headerOnly = alone.Read("Trackloom Config");  // without line end
    EXPECT_TRUE(headerOnly.readAnything);
    EXPECT_TRUE(headerOnly.headerOk);
    EXPECT_EQ(alone.count, 0);

    Table empty;
    EXPECT_FALSE(empty.Read("").readAnything);
}

TEST(SelectionFormatTest, UnclosedAlbumIsDiscardedAndLeavesNothingBehind) {
    Table t;
    // "NEX" does not close the second album, so its slot, the one just after the counted albums,
    // must be emptied again.
    t.Read("Trackloom Config\nPATH=/a/\nNAME=A\nNEXT\nPATH=/b/\nNAME=B\nFLAGS=1\nSONG=x.mp3\nNEX");
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.albums[1].m_nSongs, 0);
    EXPECT_EQ(t.albums[1].m_pszName, "");
    EXPECT_EQ(t.albums[1].m_bSelected, 0);

    Table last;  // "NEXT" without a line end still closes its album
    last.Read("Trackloom Config\nNAME=A\nNEXT");
    EXPECT_EQ(last.count, 1);
}

// Only a line that is "NEXT" and nothing more ends an album; a longer one is
// ignored like any other, and the album goes on.
TEST(SelectionFormatTest, OnlyTheWholeLineNextEndsAnAlbum) {
    for (const std::string notNext : {"NEXT ", "NEXTx", "NEXT\t", "NEXTNEXT"}) {
        Table t;
        t.Read("Trackloom Config\nNAME=A\nSONG=a.mp3\n" + notNext + "\nNAME=B\nSONG=b.mp3\nNEXT\n");
        ASSERT_EQ(t.count, 1) << notNext;
        const CAlbum& album = t.albums[0];
        EXPECT_EQ(album.m_pszName, "B") << notNext;
        ASSERT_EQ(album.m_nSongs, 2) << notNext;
        EXPECT_EQ(*album.GetSongName(0), "a.mp3") << notNext;
        EXPECT_EQ(*album.GetSongName(1), "b.mp3") << notNext;
        EXPECT_EQ(album.GetSongTrack(1), 2) << notNext;  // the song counter went on too
        // The slot after the album is still empty, so the odd line did not start a second album.
        EXPECT_EQ(t.albums[1].m_pszName, "") << notNext;
    }
}

TEST(SelectionFormatTest, AlbumsBeyondTheTableAreLeftOut) {
    std::string file = "Trackloom Config\n";
    for (int i = 0; i < kMaxAlbums + 2; ++i) file += "NAME=A" + std::to_string(i) + "\nSONG=s.mp3\nNEXT\n";
    Table t;
    const auto r = t.Read(file);
    EXPECT_TRUE(r.albumLimitHit);
    EXPECT_EQ(t.count, kMaxAlbums);
    // The last slot still holds the 3000th album: the two beyond the limit are dropped and do not
    // overwrite it.
    EXPECT_EQ(t.albums[kMaxAlbums - 1].m_pszName, "A2999");
}

TEST(SelectionFormatTest, AlbumWithoutSongsIsWrittenWithFourLines) {
    std::vector<CAlbum> albums(1);
    albums[0].SetPath("/m/");
    albums[0].SetName("Empty");
    EXPECT_EQ(FormatSelectionFile(albums, 1), "Trackloom Config\r\nPATH=/m/\r\nNAME=Empty\r\nFLAGS=0\r\nNEXT\r\n");
}

// Each song's lines as printf's "%05d" and "%08x" give them, at the edges of the
// five digits and of the sign, and flags with every bit of the word in use.
TEST(SelectionFormatTest, SongLinesAreWrittenAsPrintfWritesThem) {
    // 99999 just fills the five places, 100000 widens the field, and -12345 takes six characters
    // with its sign.
    const std::vector<std::pair<int, int>> songs = {  // track, flags
        {0, 0},          {1, 1},        {7, 0x10},      {10, 2},          {99999, 0x7fffffff},
        {100000, -1},    {123456, 0xabcdef}, {-1, 0x0f0f0f0f}, {-12345, INT_MIN}, {INT_MAX, 0x80},
        {INT_MIN, 0xfff}};
    std::vector<CAlbum> albums(1);
    albums[0].SetPath("/m/");
    albums[0].SetName("N");
    std::string expected = "Trackloom Config\r\nPATH=/m/\r\nNAME=N\r\nFLAGS=0\r\n";
    for (size_t i = 0; i < songs.size(); ++i) {
        const std::string name = "s" + std::to_string(i) + ".mp3";
        // Songs are added out of track order and expected back in the order added, because sorting
        // belongs to reading NEXT and not to writing. That also makes i the index of the song just
        // added.
        albums[0].AddSong(name, songs[i].first);
        albums[0].SetSongFlags(static_cast<int>(i), songs[i].second);
        char lines[96];
        std::snprintf(lines, sizeof lines, "SONG_TRACK=%05d,%s\r\nSONG_FLAGS=0x%08x\r\n", songs[i].first, name.c_str(),
                      static_cast<unsigned>(songs[i].second));
        expected += lines;
    }
    expected += "NEXT\r\n";
    EXPECT_EQ(FormatSelectionFile(albums, 1), expected);
}

// Every line at the longest it can be (the widest track, flags and selected flag,
// empty texts): the file is still written whole, nothing past its end.
TEST(SelectionFormatTest, LinesAtTheirLongestAreWrittenWhole) {
    // INT_MIN takes 11 characters, the most an int can need. With 300 songs in each of two albums,
    // a size reckoned even one byte short per song would be 600 bytes short at the end.
    std::vector<CAlbum> albums(2);
    std::string expected = "Trackloom Config\r\n";
    for (CAlbum& album : albums) {
        album.m_bSelected = -1;
        expected += "PATH=\r\nNAME=\r\nFLAGS=ffffffff\r\n";
        for (int i = 0; i < 300; ++i) {
            album.AddSong("", INT_MIN);
            album.SetSongFlags(i, -1);
            expected += "SONG_TRACK=-2147483648,\r\nSONG_FLAGS=0xffffffff\r\n";
        }
        expected += "NEXT\r\n";
    }
    EXPECT_EQ(FormatSelectionFile(albums, 2), expected);
    // With no line break in any text, this variant must give the same bytes as the plain one.
    EXPECT_EQ(FormatSelectionFileWithoutLineBreaks(albums, 2), expected);
}

}  // namespace
