/*
 * Parses a selection file into albums and shows them in a Qt list, fills a throwaway list with
 * songs and reads its selection back, and replaces an existing file by way of an unnamed one.
 * Parsing runs from blocks to lines to one album under construction, which joins the result only
 * at its NEXT line. Both list fillers add all rows first and then select runs of neighbouring
 * rows, so their flags must be in row order. Nothing is shared between calls.
 */
#include "OperationFloors.hpp"

#include <QAbstractItemView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

namespace {

bool Starts(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Parsing stops at the first character that isn't a digit of the base, so "10003,Song" gives
// 10003; text that starts with no number gives 0.
int Number(std::string_view text, int base) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, base);
    return value;
}

// One line of the file into the albums; a NEXT closes the album being read.
void ApplyLine(std::string_view line, FloorAlbum& album, std::vector<FloorAlbum>& albums) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Starts(line, "SONG_TRACK=")) {
        const std::string_view rest = line.substr(11);
        // Only the first comma splits, so a song name may hold commas itself.
        const size_t comma = rest.find(',');
        album.songs.emplace_back(Number(rest, 10), comma == std::string_view::npos ? "" : rest.substr(comma + 1));
        album.songFlags.push_back(0);
    } else if (Starts(line, "SONG_FLAGS=0x")) {
        // The flags belong to the song line read last; the prefix takes in "0x" because from_chars
        // accepts no such prefix in base 16.
        if (!album.songFlags.empty()) album.songFlags.back() = Number(line.substr(13), 16);
    } else if (Starts(line, "PATH=")) {
        album.path = line.substr(5);
    } else if (Starts(line, "NAME=")) {
        album.name = line.substr(5);
    } else if (Starts(line, "FLAGS=")) {
        album.selected = Number(line.substr(6), 10);
    } else if (line == "NEXT") {
        std::stable_sort(album.songs.begin(), album.songs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Bit 0 set means enabled. The flags stay in file order while the songs were just sorted,
        // which doesn't matter to a test over the whole album.
        album.anyDisabled = std::any_of(album.songFlags.begin(), album.songFlags.end(), [](int f) { return (f & 1) == 0; });
        albums.push_back(std::move(album));
        album = FloorAlbum();
    }
}

bool ParseByLine(const std::string& path, std::vector<FloorAlbum>& albums) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> block(size_t{64} << 10);
    std::string carried;  // a line across two blocks
    FloorAlbum album;
    bool header = true;
    ssize_t n;
    while ((n = ::read(fd, block.data(), block.size())) > 0) {
        std::string_view rest(block.data(), static_cast<size_t>(n));
        for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            std::string_view line = rest.substr(0, end);
            if (!carried.empty()) {
                carried.append(line);
                line = carried;
            }
            if (!header) ApplyLine(line, album, albums);
            header = false;
            // Cleared only now, since `line` may be a view into `carried` while ApplyLine reads
            // it.
            carried.clear();
        }
        carried.append(rest);
    }
    ::close(fd);
    if (n < 0) return false;
    // A last line without a line feed still counts, so a bare NEXT at the end closes its album; an
    // album with no NEXT is dropped.
    if (!carried.empty() && !header) ApplyLine(carried, album, albums);
    return true;
}

// Selects each run of neighbouring rows whose flag is set, all in one call.
void SelectRuns(QListWidget* list, const std::vector<bool>& on) {
    QItemSelection selection;
    QAbstractItemModel* model = list->model();
    for (int i = 0, n = static_cast<int>(on.size()); i < n;) {
        if (!on[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && on[static_cast<size_t>(j) + 1]) ++j;
        // Flags 0,1,1,0,1 give two ranges, rows 1 to 2 and row 4.
        selection.select(model->index(i, 0), model->index(j, 0));
        i = j + 1;
    }
    list->selectionModel()->select(selection, QItemSelectionModel::Select);
}

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace

int LoadFloor(const std::string& path, std::vector<FloorAlbum>& albums, QListWidget* list) {
    albums.clear();
    if (!ParseByLine(path, albums)) return -1;
    std::vector<int> order(albums.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes by the names' bytes, leaving `albums` itself in file order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return albums[a].name < albums[b].name; });
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(order.size()));
    std::vector<bool> selected;
    selected.reserve(order.size());
    std::string row;
    for (int a : order) {
        row.assign(albums[a].anyDisabled ? "p\t " : "\t ");
        row += albums[a].name;
        rows << Text(row);
        selected.push_back(albums[a].selected != 0);
    }
    list->clear();
    list->addItems(rows);
    SelectRuns(list, selected);
    return static_cast<int>(albums.size());
}

void SongListFloor(const std::vector<std::pair<int, std::string>>& songs, std::vector<bool>& enabled) {
    auto list = std::make_unique<QListWidget>();
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(songs.size()));
    std::string row;
    for (const auto& [track, name] : songs) {
        row.clear();
        // Track 7 becomes "07", 12 stays "12".
        if (track >= 0 && track < 10) row += '0';
        row += std::to_string(track);
        row += '\t';
        row += name;
        rows << Text(row);
    }
    list->addItems(rows);
    SelectRuns(list.get(), enabled);
    // The old flags must go before the read-back, which sets only the selected rows.
    std::fill(enabled.begin(), enabled.end(), false);
    for (const QItemSelectionRange& range : list->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) enabled[static_cast<size_t>(r)] = true;
}

bool SafeSaveFloor(const std::string& path, const std::string& bytes) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Owner before mode, because a change of owner can clear the set-user-ID and set-group-ID
    // bits.
    bool ok = ::fchown(fd, old.st_uid, old.st_gid) == 0 && ::fchmod(fd, old.st_mode & 07777) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A short write goes on from where it stopped; zero or an error ends the save.
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const std::string temporary = folder + ".floor-save";
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is a symbolic link, hence the follow flag. linkat can't replace an existing
    // name, so the rename does that.
    ok = ok && ::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    return ::close(fd) == 0 && ok;
}
