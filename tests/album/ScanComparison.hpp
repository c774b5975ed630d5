#pragma once
// The scan with its folders listed and its track bytes read by a pool of threads
// against the scan that lists and reads one folder after another: the same
// table, rows and messages, in order.

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/CoreFixture.hpp"

// Everything a scan leaves behind that a user can see or save.
struct ScanOutcome {
    std::vector<std::string> albums;  // one line per album: name, path, then every song with track and flags
    std::vector<std::string> rows;
    std::vector<std::string> messages;
    bool operator==(const ScanOutcome&) const = default;
};

class ScanComparison : public CoreFixture {
protected:
    ScanOutcome ScanWith(const std::string& top, int threads, bool readTracks = true,
                         ScanDisk disk = ScanDisk::Measured) {
        table.Clear();
        settings.disk = disk;
        for (int i = 0; i < prefilled; ++i) AddAlbum("old" + std::to_string(i), "/old/");
        messages.texts.clear();
        settings.readTrackNumbers = readTracks;
        settings.readThreads = threads;
        Scan(top);
        ScanOutcome outcome{{}, BuildAlbumListRows(table).texts, messages.texts};
        for (int i = 0; i < table.m_nAlbums; ++i) {
            const CAlbum& a = table.m_albums[i];
            std::string line = a.m_pszName + "|" + a.m_pszPath + "|" + std::to_string(a.m_bSelected);
            for (int s = 0; s < a.m_nSongs; ++s)
                line += "|" + *a.GetSongName(s) + ":" + std::to_string(a.GetSongTrack(s)) + ":" +
                        std::to_string(a.GetSongFlags(s));
            outcome.albums.push_back(line);
        }
        return outcome;
    }

    // Scans `top` one file after another, then with 2, 8 and the machine's
    // number of reader threads, and with 8 as on a slow disk (where workers
    // share the album folders of one artist folder); true when every outcome
    // is the first one.
    bool SameAsSequential(const std::string& top, size_t atLeastMessages, bool readTracks = true) {
        const ScanOutcome sequential = ScanWith(top, 1, readTracks);
        if (sequential.messages.size() < atLeastMessages) {
            std::cerr << "the tree gave too few messages: " << Describe(sequential);
            return false;
        }
        using Disk = ScanDisk;
        for (auto [threads, disk] : {std::pair{2, Disk::Measured}, {8, Disk::Measured}, {0, Disk::Measured},
                                     {8, Disk::AssumeSlow}}) {
            const ScanOutcome parallel = ScanWith(top, threads, readTracks, disk);
            if (!(parallel == sequential)) {
                std::cerr << "with " << threads << " threads" << (disk == Disk::AssumeSlow ? " on a slow disk" : "")
                          << ", reading " << (readTracks ? "on" : "off") << ":\n"
                          << Describe(parallel) << "one after another:\n"
                          << Describe(sequential);
                return false;
            }
        }
        return true;
    }

    int prefilled = 0;  // albums in the table before each scan

    static std::string Describe(const ScanOutcome& o) {
        std::ostringstream out;
        out << o.albums.size() << " albums, " << o.rows.size() << " rows, " << o.messages.size() << " messages\n";
        for (const auto& a : o.albums) out << "  " << a << "\n";
        for (const auto& m : o.messages) out << "  " << m << "\n";
        return out.str();
    }
};
