#include "selection/SelectionFormat.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "album/AlbumOrder.hpp"
#include "album/PaddedNumber.hpp"
#include "album/PathUtil.hpp"
#include "os/CodePage.hpp"
#include "os/TextFile.hpp"

namespace {

// Writes the file's bytes into a buffer sized beforehand for the most they can be:
// a selection file holds two lines for every song, and a call per piece that checks
// for room would cost more than the copy itself.
class FileWriter {
public:
    explicit FileWriter(char* at) : m_at(at) {}
    void Put(std::string_view text) {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    char* At() const { return m_at; }

    // A song's two lines: "SONG_TRACK=" with printf's "%05d" of the track, a comma
    // and the name, then "SONG_FLAGS=0x" with "%08x" of the flags. Filled in place
    // from fixed patterns.
    void PutSong(int track, const std::string& name, int flags) {
        if (track >= 0 && track <= 99999) {
            char text[] = "SONG_TRACK=00000,";
            for (int i = 15; track > 0; --i, track /= 10) text[i] = static_cast<char>('0' + track % 10);
            Put(std::string_view(text, sizeof text - 1));
        } else {
            std::string padded;
            AppendPadded(padded, track, 5);
            Put("SONG_TRACK=");
            Put(padded);
            Put(",");
        }
        Put(name);
        char text[] = "\r\nSONG_FLAGS=0x00000000\r\n";
        auto bits = static_cast<unsigned>(flags);
        for (int i = 22; i >= 15; --i, bits >>= 4) text[i] = "0123456789abcdef"[bits & 15];
        Put(std::string_view(text, sizeof text - 1));
    }

private:
    char* m_at;
};

// The most a song's two lines take beyond its name ("SONG_TRACK=", a track of up to 11
// characters, a comma, "SONG_FLAGS=0x" and 8 digits, two line ends), and an album's
// lines beyond its path and name ("PATH=", "NAME=", "FLAGS=" and 8 digits, "NEXT", four line ends).
constexpr size_t kMostBeyondSongName = 48;
constexpr size_t kMostBeyondAlbumTexts = 40;
constexpr size_t kMostHeader = 32;

struct SelectionSize {
    size_t most = kMostHeader;  // bytes the file can take at most
    bool lineBreak = false;     // a name, a path or a song name holds a line break
};

// One walk over the table for both.
SelectionSize MeasureSelection(const std::vector<CAlbum>& albums, int count) {
    SelectionSize size;
    for (int a = 0; a < count; ++a) {
        const CAlbum& album = albums[a];
        size.most += album.m_pszPath.size() + album.m_pszName.size() + kMostBeyondAlbumTexts;
        size.lineBreak = size.lineBreak || HasLineBreak(album.m_pszPath) || HasLineBreak(album.m_pszName);
        for (const std::string& song : album.m_ppszSongs) {
            size.most += song.size() + kMostBeyondSongName;
            size.lineBreak = size.lineBreak || HasLineBreak(song);
        }
    }
    return size;
}

std::string Format(const std::vector<CAlbum>& albums, int count, size_t most) {
    std::string out(most, '\0');
    FileWriter file(out.data());
    file.Put(kSelectionHeader);
    file.Put("\r\n");
    for (int a = 0; a < count; ++a) {
        const CAlbum& album = albums[a];
        file.Put("PATH=");
        file.Put(album.m_pszPath);
        file.Put("\r\nNAME=");
        file.Put(album.m_pszName);
        file.Put("\r\nFLAGS=");
        char flags[16];
        const auto [flagsEnd, ec] = std::to_chars(flags, flags + sizeof flags, static_cast<unsigned>(album.m_bSelected), 16);
        (void)ec;
        file.Put(std::string_view(flags, static_cast<size_t>(flagsEnd - flags)));
        file.Put("\r\n");
        for (int i = 0; i < album.m_nSongs; ++i)
            file.PutSong(album.m_pSongInfo[i].track, album.m_ppszSongs[i], album.m_pSongInfo[i].flags);
        file.Put("NEXT\r\n");
    }
    out.resize(static_cast<size_t>(file.At() - out.data()));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The value of a digit in bases up to 16; 99 for any other byte.
constexpr std::array<unsigned char, 256> kDigitValues = [] {
    std::array<unsigned char, 256> values{};
    values.fill(99);
    for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<unsigned char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<unsigned char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<unsigned char>(c - 'A' + 10);
    return values;
}();

int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// A number as scanf's %d or %x reads it: blanks, a sign, then digits (and for
// hexadecimal an optional 0x). An out-of-range decimal is clamped; hexadecimal
// keeps the low 32 bits of what an unsigned conversion stores.
bool ParseNumber(std::string_view text, int base, int& number) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (base == 16 && (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X")) i += 2;
    const size_t first = i;
    unsigned long long value = 0;
    bool overflow = false;
    constexpr unsigned long long kLimit = (~0ull - 15) / 16;  // one more digit still fits
    for (int d; i < text.size() && (d = DigitValue(text[i])) < base; ++i) {
        if (value > kLimit) overflow = true;
        else value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (i == first) return false;
    if (base == 10) {
        const long long signedValue = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
        number = overflow ? (negative ? INT_MIN : INT_MAX)
                          : static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
        return true;
    }
    if (overflow) value = ~0ull;
    if (negative) value = 0ull - value;
    number = static_cast<int>(static_cast<unsigned int>(value));
    return true;
}

// The number, or 0 when none can be read.
int NumberOrZero(std::string_view text) {
    int number = 0;
    return ParseNumber(text, 10, number) ? number : 0;
}

bool StartsWith(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)  // short prefixes: a plain loop beats a call to memcmp
        if (line[i] != prefix[i]) return false;
    return true;
}

// The text from the 6th character on, as "PATH=" and "NAME=" lines carry it.
std::string ValueAfterFive(std::string_view line) { return std::string(line.size() > 5 ? line.substr(5) : ""); }

class LineReader {
public:
    LineReader(std::vector<CAlbum>& albums, int& count) : m_albums(albums), m_count(count) { Current().Detach(); }

    // The tests compare bytes exactly; the first letter picks the few that can match.
    void Apply(std::string_view line) {
        if (line.size() < 4) return;  // every line that means something is longer
        CAlbum& album = Current();
        switch (line[0]) {
            case 'P':
                if (StartsWith(line, "PATH")) album.SetPath(ValueAfterFive(line));
                break;
            case 'N':
                if (StartsWith(line, "NAME")) album.SetName(ValueAfterFive(line));
                else if (line == "NEXT") CloseAlbum();
                break;
            case 'F':
                if (StartsWith(line, "FLAGS"))
                    album.m_bSelected = StartsWith(line, "FLAGS=") ? NumberOrZero(line.substr(6)) : 0;
                break;
            case 'S':
                if (!StartsWith(line, "SONG")) break;
                if (StartsWith(line, "SONG=")) album.AddSong(ValueAfterFive(line), m_songCounter++);
                else if (StartsWith(line, "SONG_TRACK=")) AddTrackSong(album, line.substr(11));
                else if (StartsWith(line, "SONG_FLAGS=")) ApplySongFlags(album, line.substr(11));
                break;
            default: break;
        }
    }

    // An album left open when the file ends leaves nothing behind in its slot.
    void DiscardOpenAlbum() { Current().Detach(); }

    bool AlbumLimitHit() const { return m_limitHit; }

private:
    CAlbum& Current() { return m_count < kMaxAlbums ? m_albums[m_count] : m_overflow; }

    static void AddTrackSong(CAlbum& album, std::string_view rest) {
        const int track = NumberOrZero(rest);
        const size_t comma = rest.find(',');
        album.AddSong(comma == std::string_view::npos ? std::string() : std::string(rest.substr(comma + 1)), track);
    }

    static void ApplySongFlags(CAlbum& album, std::string_view rest) {
        if (!StartsWith(rest, "0x") || album.m_nSongs == 0) return;
        int flags = 0;
        if (ParseNumber(rest.substr(2), 16, flags)) album.SetSongFlags(album.m_nSongs - 1, flags);
    }

    void CloseAlbum() {
        if (m_count < kMaxAlbums) {
            SortSongsByTrack(m_albums[m_count]);
            ++m_count;
        } else {
            m_limitHit = true;
        }
        Current().Detach();  // a slot freed by Clear List still holds its selected flag
        m_songCounter = 1;
    }

    std::vector<CAlbum>& m_albums;
    int& m_count;
    CAlbum m_overflow;  // takes the lines of albums the full table has no room for
    int m_songCounter = 1;
    bool m_limitHit = false;
};

}  // namespace

std::string FormatSelectionFile(std::vector<CAlbum>& albums, int count) {
    return Format(albums, count, MeasureSelection(albums, count).most);
}

std::optional<std::string> FormatSelectionFileWithoutLineBreaks(std::vector<CAlbum>& albums, int count) {
    const SelectionSize size = MeasureSelection(albums, count);
    if (size.lineBreak) return std::nullopt;
    return Format(albums, count, size.most);
}

SelectionReadResult ReadSelectionFile(std::istream& in, std::vector<CAlbum>& albums, int& count, size_t maxLine) {
    SelectionReadResult result;
    TextLineReader lines(in, maxLine);
    std::string_view line;
    const LineRead header = lines.Next(line);
    result.lineTooLong = header == LineRead::TooLong;
    result.readFailed = header == LineRead::Error;
    if (header != LineRead::Line) return result;
    result.readAnything = true;
    result.headerOk = line == kSelectionHeader;

    LineReader reader(albums, count);
    LineRead read;
    std::string converted;  // a line of another program, read in the system code page
    while ((read = lines.Next(line)) == LineRead::Line) reader.Apply(StoredLineAsText(line, converted));
    result.lineTooLong = read == LineRead::TooLong;
    result.readFailed = read == LineRead::Error;
    reader.DiscardOpenAlbum();
    result.albumLimitHit = reader.AlbumLimitHit();
    return result;
}
