#pragma once
// An album table, a recorder of the messages the work reports, and a temporary
// folder for each test of the window-free core.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "album/AlbumTable.hpp"
#include "album/FolderScan.hpp"
#include "support/TestSongs.hpp"
#include "support/TempDir.hpp"

// Keeps every message text, in order.
class RecordedMessages : public MessageSink {
public:
    void Show(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class CoreFixture : public ::testing::Test {
protected:
    // `relative` ("M/Sub/") inside the temporary folder, with the separator the
    // program inserts ("\" on Windows), as the paths the scan builds.
    std::string Native(const std::string& relative) const;

    // Scans the folder `top` (ending in a separator) as the folder picker hands it over.
    void Scan(const std::string& top);

    // Puts an album into the next slot directly, without a scan.
    CAlbum& AddAlbum(const std::string& name, const std::string& path, const std::vector<TestSong>& songs = {},
                     int selected = 0);

    std::vector<std::string> AlbumNamesInSlots() const;
    std::vector<std::string> Songs(int slot) const;

    TempDir dir;
    AlbumTable table;
    ScanSettings settings;
    RecordedMessages messages;
};
