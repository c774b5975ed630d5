// The scan with its track bytes read by a pool of threads against the scan that
// reads one file after another: the same table, rows and messages, in order.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "support/Unprivileged.hpp"
#include "support/ViewFixture.hpp"

namespace {

// Everything a scan leaves behind that a user can see or save.
struct ScanOutcome {
    std::vector<std::string> albums;  // one line per album: name, path, then every song with track and flags
    std::vector<std::string> rows;
    std::vector<std::string> messages;
    bool operator==(const ScanOutcome&) const = default;
};

std::string Describe(const ScanOutcome& o) {
    std::ostringstream out;
    out << o.albums.size() << " albums, " << o.rows.size() << " rows, " << o.messages.size() << " messages\n";
    for (const auto& m : o.messages) out << "  " << m << "\n";
    return out.str();
}

class ParallelScanTest : public ViewFixture {
protected:
    ScanOutcome Scan(const std::string& top, int threads) {
        view->OnClearList();
        host.messages.clear();
        view->m_bReadTrackNumbers = 1;
        view->m_nReadThreads = threads;
        view->BeginAlbumCommand();
        view->ScanMusicDirectory(top + "-");
        ScanOutcome outcome{{}, RowTexts(), host.messages};
        for (int i = 0; i < view->m_nAlbums; ++i) {
            const CAlbum& a = view->m_albums[i];
            std::string line = a.m_pszName + "|" + a.m_pszPath + "|" + std::to_string(a.m_bSelected);
            for (int s = 0; s < a.m_nSongs; ++s)
                line += "|" + *a.GetSongName(s) + ":" + std::to_string(a.GetSongTrack(s)) + ":" +
                        std::to_string(a.GetSongFlags(s));
            outcome.albums.push_back(line);
        }
        return outcome;
    }

    // Scans `top` one file after another, then with 2, 8 and the hardware's
    // number of reader threads; true when every outcome is the first one.
    bool SameAsSequential(const std::string& top, size_t atLeastMessages) {
        const ScanOutcome sequential = Scan(top, 1);
        if (sequential.messages.size() < atLeastMessages) {
            std::cerr << "the tree gave too few messages: " << Describe(sequential);
            return false;
        }
        for (int threads : {2, 8, 0}) {
            const ScanOutcome parallel = Scan(top, threads);
            if (!(parallel == sequential)) {
                std::cerr << "with " << threads << " threads:\n"
                          << Describe(parallel) << "one after another:\n"
                          << Describe(sequential);
                return false;
            }
        }
        return true;
    }
};

// A tree of every kind of entry the reader meets, from a fixed seed: tagged
// songs, zero tracks, one-byte and empty files, pipes, folders named like songs,
// names that are no UTF-8, and (with `locked`) songs nobody may read.
void MakeMixedTree(const std::string& top, bool locked) {
    std::mt19937 random(14);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> stems{"a", "B", "song", "\xff\xfe", "caf\xe9", "Z9", "%s", "x y"};

    auto makeSong = [&](const std::string& folder, int n, const char* ending) {
        const std::string path = folder + stems[pick(static_cast<int>(stems.size()))] + std::to_string(n) + ending;
        switch (pick(9)) {
            case 0: mkfifo(path.c_str(), 0644); return;
            case 1: std::filesystem::create_directories(path); return;
            case 2: std::ofstream(path) << "x"; return;  // one byte
            case 3: std::ofstream(path).flush(); return;  // empty
            case 4: std::ofstream(path) << SongBytes(0); return;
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

TEST_F(ParallelScanTest, MixedTreeGivesTheSameTableAndMessages) {
    MakeMixedTree(dir / "M/", false);
    EXPECT_TRUE(SameAsSequential(dir / "M/", 20));
}

TEST_F(ParallelScanTest, UnreadableSongsAndFoldersGiveTheSameTableAndMessages) {
    EXPECT_TRUE(RunUnprivileged([this](const std::string& folder) {
        MakeMixedTree(folder + "M/", true);
        return SameAsSequential(folder + "M/", 20);
    }));
}

TEST_F(ParallelScanTest, ZeroTrackBytesKeepTheListingNumbers) {
    for (int i = 0; i < 40; ++i) dir.WriteFile("M/Sub/" + std::to_string(100 + i) + ".mp3", SongBytes(0));
    EXPECT_TRUE(SameAsSequential(dir / "M/", 0));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(view->m_albums[0].GetSongTrack(i), i + 1);
}

// 3001 folders of one song each: 3000 albums, and the limit's message once, in
// its place between the messages of the songs read before and after it.
TEST_F(ParallelScanTest, ThreeThousandAndOneAlbumsKeepThreeThousandAndSaySoOnce) {
    dir.WriteFile("M/0 first.mp3", "x");
    for (int i = 0; i < 3001; ++i) dir.WriteFile("M/A" + std::to_string(1000 + i) + "/s.mp3", SongBytes(i % 7));
    dir.WriteFile("M/A1500/s.mp3", "x");
    dir.WriteFile("M/zz last.mp3", "");
    const std::vector<std::string> expected{"Can't read 2nd last byte", "Can't read 2nd last byte",
                                            "The album list is full (3000 albums)", "Can't read 2nd last byte"};
    for (int threads : {1, 0}) {
        const ScanOutcome outcome = Scan(dir / "M/", threads);
        EXPECT_EQ(outcome.albums.size(), 3000u);
        EXPECT_EQ(outcome.rows.size(), 3000u);
        EXPECT_EQ(outcome.messages, expected) << threads << " threads";
        EXPECT_EQ(view->m_albums[0].m_nSongs, 2);  // the top folder's album goes on after the limit
        EXPECT_EQ(view->m_albums[2999].m_pszName, "M_A3998");
    }
}

}  // namespace
