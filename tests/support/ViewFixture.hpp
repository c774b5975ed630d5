#pragma once
// A live form view with a scripted modal host and empty settings for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TrackloomView.hpp"
#include "support/ScriptedHost.hpp"
#include "support/TestSongs.hpp"
#include "support/TempDir.hpp"
#include "support/TestProfile.hpp"

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Recreates the view, which reads the settings again.
    void RestartView();

    // Puts an album into the next slot directly, without a scan.
    CAlbum& AddAlbum(const std::string& name, const std::string& path, const std::vector<TestSong>& songs = {},
                     int selected = 0);

    std::vector<std::string> RowTexts() const;
    std::vector<std::string> AlbumNamesInSlots() const;

    // The settings file and a value in it, as the program stores them.
    static std::string SettingsPath();
    static std::string Setting(const std::string& entry);
    static void WriteSetting(const std::string& entry, const std::string& value);

    ScriptedHost host;
    TempDir dir;
    std::unique_ptr<CTrackloomView> view;
};
