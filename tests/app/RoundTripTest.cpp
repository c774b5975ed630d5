// Awkward names and files through the whole program: scan, save, load, launch.

#include <random>

#include "support/ViewFixture.hpp"

namespace {

using RoundTripTest = ViewFixture;

TEST_F(RoundTripTest, HostileSelectionFilesNeitherCrashNorOverflow) {
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::string noise(200000, '\0');
    // About one byte in seven becomes a line end, which breaks the noise into many short lines.
    for (char& c : noise) c = static_cast<char>(rng() % 7 == 0 ? '\n' : rng());
    host.fileAnswers = {dir.WriteFile("noise.cfg", noise)};
    view->OnLoadSelections();
    EXPECT_LE(view->m_table.m_nAlbums, 3000);
    EXPECT_EQ(view->m_listAlbums.GetCount(), view->m_table.m_nAlbums);

    // The noise may have caused messages; clearing them lets the check below speak for the long
    // line alone.
    host.messages.clear();
    const std::string longLine = "Trackloom Config\nNAME=" + std::string(10 * 1024 * 1024, 'x') + "\nNEXT\n";
    host.fileAnswers = {dir.WriteFile("long.cfg", longLine)};
    view->OnLoadSelections();
    ASSERT_EQ(view->m_table.m_nAlbums, 1);
    EXPECT_EQ(view->m_table.m_albums[0].m_pszName.size(), 10u * 1024 * 1024);  // nothing cut
    EXPECT_TRUE(host.messages.empty());

    std::string many = "Trackloom Config\n";
    // 100000 albums meet a table of 3000: the first 3000 places fill, and the message comes once,
    // not for each album left out.
    for (int i = 0; i < 100000; ++i) many += "PATH=/m/" + std::to_string(i) + "/\nNAME=" + std::to_string(i) + "\nNEXT\n";
    host.fileAnswers = {dir.WriteFile("many.cfg", many)};
    view->OnLoadSelections();
    EXPECT_EQ(view->m_table.m_nAlbums, 3000);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 3000);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The album list is full (3000 albums)"});
}

}  // namespace
