// The parallel scan over every kind of entry a POSIX file system holds: pipes,
// names that are no UTF-8, songs and folders nobody may read.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "album/ScanComparison.hpp"
#include "support/TagBytes.hpp"
#include "support/Unprivileged.hpp"

namespace {

using ParallelScanPosixTest = ScanComparison;

// A tree of every kind of entry the reader meets, from a fixed seed: tagged
// songs (ID3v1.1, ID3v2 or both), zero tracks, one-byte and empty files, pipes,
// folders named like songs, names that are no UTF-8, and (with `locked`) songs
// nobody may read.
void MakeMixedTree(const std::string& top, bool locked) {
    std::mt19937 random(14);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> stems{"a", "B", "song", "\xff\xfe", "caf\xe9", "Z9", "%s", "x y"};

    auto makeSong = [&](const std::string& folder, int n, const char* ending) {
        const std::string path = folder + stems[pick(static_cast<int>(stems.size()))] + std::to_string(n) + ending;
        switch (pick(10)) {
            case 0: mkfifo(path.c_str(), 0644); return;
            case 1: std::filesystem::create_directories(path); return;
            case 2: std::ofstream(path) << "x"; return;  // one byte
            case 3: std::ofstream(path).flush(); return;  // empty
            case 4: std::ofstream(path) << SongBytes(0); return;
            case 5:  // an ID3v2 tag only, its track frame after a picture
                std::ofstream(path, std::ios::binary)
                    << Id3v2Tag(3, PictureFrame(3, pick(9000)) + TrackFrame(3, std::to_string(pick(300)))) + Audio(300);
                return;
            case 6:  // both tags, an old ID3v1.1 track behind the ID3v2 one (or behind none of 1 to 255)
                std::ofstream(path, std::ios::binary)
                    << Id3v2Tag(3, TrackFrame(3, std::to_string(pick(300)))) + Audio(300) + Id3v1Tag(0, 1 + pick(255));
                return;
            default: break;
        }
        std::ofstream(path) << SongBytes(1 + pick(255), 2 + pick(300));
        if (locked && pick(6) == 0) chmod(path.c_str(), 0);
    };

    std::filesystem::create_directories(top);
    for (int n = 0; n < 6; ++n) makeSong(top, n, ".mp3");
    for (int s = 0; s < 24; ++s) {
        const std::string sub = top + "Sub" + stems[pick(static_cast<int>(stems.size()))] + std::to_string(s) + "/";
        std::filesystem::create_directories(sub);
        for (int n = 0, songs = pick(9); n < songs; ++n) makeSong(sub, n, n % 4 ? ".mp3" : ".MP3");
        for (int f = 0, folders = pick(4); f < folders; ++f) {
            const std::string leaf = sub + "Disc" + std::to_string(f) + "/";
            std::filesystem::create_directories(leaf);
            for (int n = 0, songs = pick(9); n < songs; ++n) makeSong(leaf, n, n % 3 ? ".mp3" : ".Mp3");
        }
        if (locked && pick(8) == 0) chmod(sub.c_str(), 0);
    }
}

TEST_F(ParallelScanPosixTest, MixedTreeGivesTheSameTableAndMessages) {
    MakeMixedTree(dir / "M/", false);
    EXPECT_TRUE(SameAsSequential(dir / "M/", 20));
}

TEST_F(ParallelScanPosixTest, UnreadableSongsAndFoldersGiveTheSameTableAndMessages) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        MakeMixedTree(folder + "M/", true);
        return SameAsSequential(folder + "M/", 20);
    }));
}

// Links at every level (to artist and album folders, to songs, dangling, looping),
// names with a line break at every level, names with a backslash, and (with `locked`) artist and album
// folders that may not be listed, read or searched.
void MakeLinkTree(const std::string& top, bool locked) {
    auto song = [](const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; };
    for (const std::string folder : {"Real/", "Real/Disc/", "Real/Disc2/", "Other/", "Other/Live/"})
        std::filesystem::create_directories(top + folder);
    song(top + "Real/1.mp3", SongBytes(4));
    song(top + "Real/Disc/a.mp3", SongBytes(2));
    song(top + "Real/Disc/b.mp3", "x");
    song(top + "Real/Disc2/c.mp3", SongBytes(0));
    song(top + "Other/2.mp3", SongBytes(7));
    song(top + "Other/Live/l.mp3", SongBytes(3));
    symlink("Real", (top + "Linked artist").c_str());
    symlink("nowhere", (top + "Dangling artist").c_str());
    symlink("Real/1.mp3", (top + "top link.mp3").c_str());
    symlink("../Real/Disc", (top + "Other/Linked disc").c_str());
    symlink("../Real/1.mp3", (top + "Other/3 link.mp3").c_str());
    symlink("nowhere", (top + "Other/4 gone.mp3").c_str());
    symlink("5 loop.mp3", (top + "Other/5 loop.mp3").c_str());
    symlink("../../Real/Disc/a.mp3", (top + "Other/Live/m link.mp3").c_str());
    symlink("nowhere", (top + "Other/Live/n gone.mp3").c_str());
    symlink("../Live", (top + "Other/Live/o folder.mp3").c_str());
    std::filesystem::create_directories(top + "Line\nArtist/Disc");
    song(top + "Line\nArtist/s.mp3", SongBytes(1));
    std::filesystem::create_directories(top + "Other/Disc\nline");
    song(top + "Other/Disc\nline/s.mp3", SongBytes(1));
    song(top + "Other/Live/line\nsong.mp3", SongBytes(1));
    song(top + "Other/6 line\n.mp3", SongBytes(1));
    // A backslash is no separator in a POSIX name: an artist folder and an album folder named with one.
    std::filesystem::create_directories(top + "AC\\DC/Live\\1");
    song(top + "AC\\DC/Live\\1/s.mp3", SongBytes(2));
    song(top + "AC\\DC/own.mp3", SongBytes(3));
    if (!locked) return;
    for (const std::string name : {"Locked", "Searchable", "Readable"}) {
        std::filesystem::create_directories(top + name + "/Disc");
        song(top + name + "/s.mp3", SongBytes(5));
        song(top + name + "/Disc/t.mp3", SongBytes(6));
        std::filesystem::create_directories(top + "Other/" + name);
        song(top + "Other/" + name + "/u.mp3", SongBytes(8));
    }
    for (const auto& [name, mode] : {std::pair<std::string, mode_t>{"Locked", 0}, {"Searchable", 0100}, {"Readable", 0400}}) {
        chmod((top + "Other/" + name).c_str(), mode);
        chmod((top + name + "/Disc").c_str(), mode);
        chmod((top + name).c_str(), mode);
    }
}

TEST_F(ParallelScanPosixTest, LinksAndLineBreaksGiveTheSameTableAndMessagesReadingOnAndOff) {
    MakeLinkTree(dir / "M/", false);
    EXPECT_TRUE(SameAsSequential(dir / "M/", 4, true));
    EXPECT_TRUE(SameAsSequential(dir / "M/", 0, false));
    const std::vector<std::string> names = AlbumNamesInSlots();
    EXPECT_NE(std::find(names.begin(), names.end(), "M_Linked artist"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Other_Linked disc"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "AC\\DC_Live\\1"), names.end());
}

TEST_F(ParallelScanPosixTest, FoldersThatCannotBeListedOrSearchedGiveTheSameTableAndMessages) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        MakeLinkTree(folder + "M/", true);
        return SameAsSequential(folder + "M/", 6, true) && SameAsSequential(folder + "M/", 0, false);
    }));
}

}  // namespace
