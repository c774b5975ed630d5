// Awkward names and files through the whole program: scan, save, load, launch.

#include <random>

#include "support/ViewFixture.hpp"

namespace {

using RoundTripTest = ViewFixture;

TEST_F(RoundTripTest, OddNamesSurviveScanSaveLoadAndLaunch) {
    const std::vector<std::string> names = {"with blank", "100% \"quoted\" 'too'", "tab\there",
                                            "bytes \xff\xfe\x80", std::string(250, 'n')};
    for (const std::string& name : names) dir.WriteFile("Lib/" + name + "/" + name + ".mp3", SongBytes(1));
    view->ScanMusicDirectory(dir / "Lib/-");
    ASSERT_EQ(view->m_nAlbums, 5);

    const std::string saved = dir / "odd.cfg";
    host.fileAnswers = {saved, saved, dir / "again.cfg"};
    view->OnSaveSelections();
    view->OnLoadSelections();
    ASSERT_EQ(view->m_nAlbums, 5);
    view->OnSaveSelections();
    EXPECT_EQ(ReadFileBytes(dir / "again.cfg"), ReadFileBytes(saved));

    view->m_strPlayerPath = dir.MakeDir("player") + "/";
    view->OnSelectAll();
    view->LaunchPlayer(0);
    const std::string playlist = ReadFileBytes(dir / "player/MyList.m3u");
    for (const std::string& name : names)
        EXPECT_NE(playlist.find(dir / "Lib/" + name + "/" + name + ".mp3\r\n\r\n"), std::string::npos) << name;
    EXPECT_EQ(host.messages, std::vector<std::string>{"Sorry.  Could not start Player"});
}

TEST_F(RoundTripTest, HostileSelectionFilesNeitherCrashNorOverflow) {
    std::mt19937 rng(42);
    std::string noise(200000, '\0');
    for (char& c : noise) c = static_cast<char>(rng() % 7 == 0 ? '\n' : rng());
    host.fileAnswers = {dir.WriteFile("noise.cfg", noise)};
    view->OnLoadSelections();
    EXPECT_LE(view->m_nAlbums, 3000);
    EXPECT_EQ(view->m_listAlbums.GetCount(), view->m_nAlbums);

    host.messages.clear();
    const std::string longLine = "Trackloom Config\nNAME=" + std::string(10 * 1024 * 1024, 'x') + "\nNEXT\n";
    host.fileAnswers = {dir.WriteFile("long.cfg", longLine)};
    view->OnLoadSelections();
    ASSERT_EQ(view->m_nAlbums, 1);
    EXPECT_EQ(view->m_albums[0].m_pszName.size(), 10u * 1024 * 1024);  // nothing cut
    EXPECT_TRUE(host.messages.empty());

    std::string many = "Trackloom Config\n";
    for (int i = 0; i < 100000; ++i) many += "PATH=/m/" + std::to_string(i) + "/\nNAME=" + std::to_string(i) + "\nNEXT\n";
    host.fileAnswers = {dir.WriteFile("many.cfg", many)};
    view->OnLoadSelections();
    EXPECT_EQ(view->m_nAlbums, 3000);
    EXPECT_EQ(view->m_listAlbums.GetCount(), 3000);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The album list is full (3000 albums)"});
}

}  // namespace
