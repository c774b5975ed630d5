#pragma once
// The scan with its track bytes read by a pool of threads against the scan that
// reads one file after another: the same table, rows and messages, in order.

#include <iostream>
#include <sstream>
#include <string>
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
    ScanOutcome ScanWith(const std::string& top, int threads) {
        table.Clear();
        messages.texts.clear();
        settings.readTrackNumbers = true;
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
    // number of reader threads; true when every outcome is the first one.
    bool SameAsSequential(const std::string& top, size_t atLeastMessages) {
        const ScanOutcome sequential = ScanWith(top, 1);
        if (sequential.messages.size() < atLeastMessages) {
            std::cerr << "the tree gave too few messages: " << Describe(sequential);
            return false;
        }
        for (int threads : {2, 8, 0}) {
            const ScanOutcome parallel = ScanWith(top, threads);
            if (!(parallel == sequential)) {
                std::cerr << "with " << threads << " threads:\n"
                          << Describe(parallel) << "one after another:\n"
                          << Describe(sequential);
                return false;
            }
        }
        return true;
    }

    static std::string Describe(const ScanOutcome& o) {
        std::ostringstream out;
        out << o.albums.size() << " albums, " << o.rows.size() << " rows, " << o.messages.size() << " messages\n";
        for (const auto& m : o.messages) out << "  " << m << "\n";
        return out.str();
    }
};
