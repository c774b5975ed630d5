#include "selection/SelectionFormat.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "album/AlbumOrder.hpp"
#include "winsys/TextFile.hpp"

namespace {

void AppendLine(std::string& out, std::string_view a, std::string_view b = {}) {
    out.append(a);
    out.append(b);
    out.append("\r\n");
}

std::string Printf(const char* format, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// A number as scanf's %d or %x reads it: blanks, a sign, then digits (and for
// hexadecimal an optional 0x). Values out of range are clamped for decimal and
// keep their low 32 bits for hexadecimal, as the C library stores them.
std::optional<int> ParseNumber(std::string_view text, int base) {
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    if (base == 10) {
        const long long v = std::strtoll(begin, &end, 10);
        if (end == begin) return std::nullopt;
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return static_cast<int>(v);
    }
    const unsigned long long v = std::strtoull(begin, &end, 16);
    if (end == begin) return std::nullopt;
    return static_cast<int>(static_cast<unsigned int>(v));
}

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// The text from the 6th character on, as "PATH=" and "NAME=" lines carry it.
std::string ValueAfterFive(std::string_view line) { return std::string(line.size() > 5 ? line.substr(5) : ""); }

class LineReader {
public:
    LineReader(std::vector<CAlbum>& albums, int& count) : m_albums(albums), m_count(count) {}

    void Apply(std::string_view line) {
        CAlbum& album = Current();
        if (StartsWith(line, "PATH")) {
            album.SetPath(ValueAfterFive(line));
        } else if (StartsWith(line, "NAME")) {
            album.SetName(ValueAfterFive(line));
        } else if (StartsWith(line, "FLAGS")) {
            album.m_bSelected = StartsWith(line, "FLAGS=") ? ParseNumber(line.substr(6), 10).value_or(0) : 0;
        } else if (StartsWith(line, "SONG=")) {
            album.AddSong(ValueAfterFive(line), m_songCounter++);
        } else if (StartsWith(line, "SONG_TRACK=")) {
            AddTrackSong(album, line.substr(11));
        } else if (StartsWith(line, "SONG_FLAGS=")) {
            ApplySongFlags(album, line.substr(11));
        } else if (line == "NEXT") {
            CloseAlbum();
        }
    }

    // An album left open when the file ends leaves nothing behind in its slot.
    void DiscardOpenAlbum() { Current().Detach(); }

    bool AlbumLimitHit() const { return m_limitHit; }

private:
    CAlbum& Current() { return m_count < kMaxAlbums ? m_albums[m_count] : m_overflow; }

    static void AddTrackSong(CAlbum& album, std::string_view rest) {
        const int track = ParseNumber(rest, 10).value_or(0);
        const size_t comma = rest.find(',');
        album.AddSong(comma == std::string_view::npos ? std::string() : std::string(rest.substr(comma + 1)), track);
    }

    static void ApplySongFlags(CAlbum& album, std::string_view rest) {
        if (!StartsWith(rest, "0x") || album.m_nSongs == 0) return;
        if (const std::optional<int> flags = ParseNumber(rest.substr(2), 16))
            album.SetSongFlags(album.m_nSongs - 1, *flags);
    }

    void CloseAlbum() {
        if (m_count < kMaxAlbums) {
            SortSongsByTrack(m_albums[m_count]);
            ++m_count;
        } else {
            m_overflow.Detach();
            m_limitHit = true;
        }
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
    std::string out;
    AppendLine(out, kSelectionHeader);
    for (int a = 0; a < count; ++a) {
        CAlbum& album = albums[a];
        AppendLine(out, "PATH=", album.m_pszPath);
        AppendLine(out, "NAME=", album.m_pszName);
        char flags[16];
        std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(album.m_bSelected));
        AppendLine(out, "FLAGS=", flags);
        int i = 0;
        for (const std::string* song = album.GetFirstSong(); song; song = album.GetNextSong(), ++i) {
            AppendLine(out, "SONG_TRACK=" + Printf("%05d", album.GetSongTrack(i)) + ",", *song);
            AppendLine(out, "SONG_FLAGS=0x", Printf("%08x", album.GetSongFlags(i)));
        }
        AppendLine(out, "NEXT");
    }
    return out;
}

SelectionReadResult ReadSelectionFile(std::istream& in, std::vector<CAlbum>& albums, int& count) {
    SelectionReadResult result;
    std::string line;
    if (!ReadTextLine(in, line)) return result;
    result.readAnything = true;
    result.headerOk = line == kSelectionHeader;

    LineReader reader(albums, count);
    while (ReadTextLine(in, line)) reader.Apply(line);
    reader.DiscardOpenAlbum();
    result.albumLimitHit = reader.AlbumLimitHit();
    return result;
}
