#pragma once
// The scan with its folders listed and its track bytes read by a pool of threads
// against the scan that lists and reads one folder after another: the same
// table, rows and messages, in order.

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "album/ArtistListing.hpp"
#include "album/PathUtil.hpp"
#include "album/TrackNumber.hpp"
#include "os/FolderSearch.hpp"
#include "os/Separator.hpp"
#include "support/CoreFixture.hpp"

// The scan as its steps read, on one thread: each folder listed by FindFiles
// as the scan meets it, each song added with its track read then (its message
// at once), each album ordered once its folder is done, the table's limit met
// album by album. What the scan must give, however it shares out the work.
class ReferenceScan {
public:
    ReferenceScan(AlbumTable& table, const ScanSettings& settings, MessageSink& messages)
        : m_table(table), m_settings(settings), m_messages(messages) {}

    void Run(const std::string& path) {
        const std::string top = DropLastCharacter(path);
        const auto entries = HasLineBreak(top) ? std::nullopt : FindFiles(top + "*");
        CAlbum* topAlbum = nullptr;
        int topSongs = 0;
        for (const FindEntry& e : entries.value_or(std::vector<FindEntry>{})) {
            if (!UsableEntry(e)) continue;
            if (e.isFolder) {
                Subfolder(top, e.name);
            } else if (IsSongEntry(e)) {
                if (!topAlbum && !(topAlbum = Start(m_settings.albumPrefix + NamePartOfPath(top), top))) continue;
                topAlbum->AddSong(e.name, Track(top, e.name, ++topSongs));
            }
        }
    }

private:
    CAlbum* Start(const std::string& name, const std::string& path) {
        if (m_table.Full()) {
            m_table.ReportAlbumLimit(m_messages);
            return nullptr;
        }
        CAlbum& album = m_table.AppendAlbum();
        album.m_bSelected = 0;
        album.SetName(name);
        album.SetPath(path);
        return &album;
    }
    int Track(const std::string& folder, const std::string& name, int defaultTrack) {
        return m_settings.readTrackNumbers ? ReadTrackNumber(folder, name, defaultTrack, m_messages) : defaultTrack;
    }
    void Subfolder(const std::string& top, const std::string& sub) {
        const std::string subPath = top + sub + kSeparator;
        const auto entries = FindFiles(subPath + "*");
        if (!entries) return;
        CAlbum* subAlbum = nullptr;
        int track = 1;
        for (const FindEntry& f : *entries) {
            if (!UsableEntry(f)) continue;
            if (f.isFolder) {
                SubSubfolder(subPath, sub, f.name);
            } else if (IsSongEntry(f)) {
                if (!subAlbum && !(subAlbum = Start(m_settings.albumPrefix + NamePartOfPath(subPath), subPath)))
                    continue;
                subAlbum->AddSong(f.name, Track(subPath, f.name, track++));
            }
        }
        if (subAlbum) SortSongsByTrack(*subAlbum);
    }
    void SubSubfolder(const std::string& subPath, const std::string& sub, const std::string& folder) {
        const std::string path = subPath + folder + kSeparator;
        CAlbum* album = Start(m_settings.albumPrefix + sub + "_" + folder, path);
        if (!album) return;
        int k = 0;
        for (const FindEntry& song : FindFiles(path + "*.mp3").value_or(std::vector<FindEntry>{}))
            if (UsableEntry(song)) album->AddSong(song.name, Track(path, song.name, ++k));
        SortSongsByTrack(*album);
    }

    AlbumTable& m_table;
    const ScanSettings& m_settings;
    MessageSink& m_messages;
};

// Everything a scan leaves behind that a user can see or save.
struct ScanOutcome {
    std::vector<std::string> albums;  // one line per album: name, path, then every song with track and flags
    std::vector<std::string> rows;
    std::vector<std::string> messages;
    bool operator==(const ScanOutcome&) const = default;
};

class ScanComparison : public CoreFixture {
protected:
    // With `threads` 1, the scan's own thread lists and reads everything; with
    // kReference, the ReferenceScan runs instead of the program's.
    static constexpr int kReference = -1;
    ScanOutcome ScanWith(const std::string& top, int threads, bool readTracks = true,
                         ScanDisk disk = ScanDisk::Measured) {
        table.Clear();
        settings.disk = disk;
        for (int i = 0; i < prefilled; ++i) AddAlbum("old" + std::to_string(i), "/old/");
        messages.texts.clear();
        settings.readTrackNumbers = readTracks;
        settings.readThreads = threads;
        if (threads == kReference) {
            table.BeginCommand();
            ReferenceScan(table, settings, messages).Run(top + "-");
        } else {
            Scan(top);
        }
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

    // Scans `top` as the ReferenceScan does, then with the scan's own thread
    // alone, with 2, 8 and the machine's number of reader threads, and with 8
    // as on a slow disk (where workers share the album folders of one artist
    // folder); true when every outcome is the first one.
    bool SameAsSequential(const std::string& top, size_t atLeastMessages, bool readTracks = true) {
        const ScanOutcome sequential = ScanWith(top, kReference, readTracks);
        if (sequential.messages.size() < atLeastMessages) {
            std::cerr << "the tree gave too few messages: " << Describe(sequential);
            return false;
        }
        using Disk = ScanDisk;
        for (auto [threads, disk] : {std::pair{1, Disk::Measured}, {2, Disk::Measured}, {8, Disk::Measured},
                                     {0, Disk::Measured}, {8, Disk::AssumeSlow}}) {
            const ScanOutcome parallel = ScanWith(top, threads, readTracks, disk);
            if (!(parallel == sequential)) {
                std::cerr << "with " << threads << " threads" << (disk == Disk::AssumeSlow ? " on a slow disk" : "")
                          << ", reading " << (readTracks ? "on" : "off") << ":\n"
                          << Describe(parallel) << "as the steps read:\n"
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
