// Names only a POSIX file system takes (quotes, a tab, bytes that are no UTF-8) survive a
// scan, a save, a load and a launch.

#include <random>
#include "support/ViewFixture.hpp"

namespace {

using RoundTripTest = ViewFixture;

TEST_F(RoundTripTest, OddNamesSurviveScanSaveLoadAndLaunch) {
    const std::vector<std::string> names = {"with blank", "100% \"quoted\" 'too'", "tab\there",
                                            "bytes \xff\xfe\x80", std::string(250, 'n')};
    for (const std::string& name : names) dir.WriteFile("Lib/" + name + "/" + name + ".mp3", SongBytes(1));
    view->ScanMusicDirectory(dir / "Lib/-");
    ASSERT_EQ(view->m_table.m_nAlbums, 5);

    const std::string saved = dir / "odd.cfg";
    host.fileAnswers = {saved, saved, dir / "again.cfg"};
    view->OnSaveSelections();
    view->OnLoadSelections();
    ASSERT_EQ(view->m_table.m_nAlbums, 5);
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

}  // namespace
