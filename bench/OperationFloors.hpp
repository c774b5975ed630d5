#pragma once
// The floors of Load, the Song List and Save: the fastest simple way to the same
// result on the same data, written plainly with the system's and Qt's own calls,
// so that no aim invites cutting a step the program must take.

#include <string>
#include <utility>
#include <vector>

class QListWidget;

// One album of a selection file as the Load floor parses it.
struct FloorAlbum {
    std::string path;
    std::string name;
    int selected = 0;
    bool anyDisabled = false;
    std::vector<std::pair<int, std::string>> songs;  // track, name; ordered by track, equal tracks as stored
    std::vector<int> songFlags;
};

// Load's floor: reads the selection file by the line (read() of 64 KiB blocks,
// no whole-file buffer) into `albums`, then puts the album list's rows (the
// marker, a blank and the name, ordered by name) into `list` and selects the
// selected albums' rows in one call. Returns the albums read; -1 where the file
// can't be opened or read.
int LoadFloor(const std::string& path, std::vector<FloorAlbum>& albums, QListWidget* list);

// The Song List's floor: a new multiple-selection list, one row per song
// ("NN<tab>name") added at once, the enabled songs' runs selected in one call,
// the selection read back into `enabled`, the list destroyed.
void SongListFloor(const std::vector<std::pair<int, std::string>>& songs, std::vector<bool>& enabled);

// Save's floor: the steps a safe save must take. An unnamed file (O_TMPFILE) in
// the target's folder given the old file's owner and mode (fchown, fchmod), the
// bytes written and flushed with fsync, linked under a temporary name and renamed
// over the target. False on any error.
bool SafeSaveFloor(const std::string& path, const std::string& bytes);
