#pragma once
// The floors the benchmarks are measured against: the least a program must do
// for the same result on the same data, written plainly, run in this process
// (no shell, no process start) and interleaved with the rows they floor.

#include <string>
#include <vector>

// What a walk found: its songs, and the sum of the tracks it read (0 where it read none).
struct WalkTotals {
    long songs = 0;
    long tracks = 0;
};

// Lists `root` to depth 3 with readdir, as `find ROOT -maxdepth 3 -name '*.mp3'`
// does; returns the songs found.
long WalkSongs(const std::string& root);

// The same walk, with `threads` workers reading the tags of every song while it
// goes on: its first 4 KiB (an ID3v2 tag starts there), the blocks of the tag's
// frame headers up to the track frame, and its last 128 bytes (an ID3v1 tag)
// where the ID3v2 tag gives no track and the first block does not hold them.
WalkTotals WalkAndReadTags(const std::string& root, int threads);

// Whether the walkers of a parallel walk share the process's descriptor table
// or each unshares a table of its own (unshare(CLONE_FILES)).
enum class Descriptors { Shared, Own };

// A parallel walk's work items: artist folders (level 1), each listed with its
// albums; or, where every call waits (slow storage), the artist folders and
// then, once all are listed, each album folder (level 2) an item of its own.
enum class Items { Artists, Albums };

// Lists `root` to depth 3 as the scan needs it, with `threads` walkers taking
// one work item at a time: getdents64 into a large buffer, folders
// opened relative to their parent, folder types from the listing (a stat only
// for links and unknown types), each album folder's song names gathered and put
// in order.
WalkTotals ParallelWalk(const std::string& root, int threads, Descriptors descriptors, Items items);

// The same walk, each walker reading the songs of the album folder it has just
// listed, opened relative to it: what the track reader must read (the first 4 KiB,
// the blocks holding ID3v2 frame headers up to the track frame, the last 128
// bytes where the ID3v2 tag gives no track and the first block does not hold them).
WalkTotals ParallelWalkAndRead(const std::string& root, int threads, Descriptors descriptors, Items items);

// Reads the whole file with read(); returns its size.
long ReadWholeFile(const std::string& path);

// Writes `bytes` to a new file beside `path`, flushes it with fdatasync and
// renames it over `path`; false on any error.
bool WriteSyncRename(const std::string& path, const std::string& bytes);

// Shuffles `entries` (Fisher-Yates) and writes them, one a line with CR LF, to `path`.
bool ShuffleToFile(std::vector<std::string>& entries, const std::string& path, unsigned seed);
