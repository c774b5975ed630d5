// Load and Save of selection files over the album table.

#include "selection/SelectionFiles.hpp"
#include "support/CoreFixture.hpp"
#include "support/ExampleSelection.hpp"

namespace {

class SelectionFilesTest : public CoreFixture {
protected:
    bool Load(const std::string& path) { return LoadSelectionFile(table, path, messages); }
    bool Save(const std::string& path) { return SaveSelectionFile(table, path, messages); }
};

TEST_F(SelectionFilesTest, ExampleLoadsAndSavesToTheSameBytes) {
    EXPECT_TRUE(Load(dir.WriteFile("example.cfg", kExample)));
    const AlbumListRows rows = BuildAlbumListRows(table);
    EXPECT_EQ(rows.texts, (std::vector<std::string>{"p\t Music_Album One", "\t Music_Live Set"}));
    EXPECT_EQ(rows.selected, std::vector<int>{0});
    EXPECT_EQ(table.m_albums[1].GetSongTrack(0), 7);

    EXPECT_TRUE(Save(Native("copy.cfg")));
    EXPECT_EQ(ReadFileBytes(Native("copy.cfg")), kExample);
    EXPECT_TRUE(messages.texts.empty());
}

// A file saved by Notepad, with its byte-order mark, loads whole and is written again without it.
TEST_F(SelectionFilesTest, AFileWithAByteOrderMarkLoadsAndSavesWithoutIt) {
    EXPECT_TRUE(Load(dir.WriteFile("notepad.cfg", std::string("\xEF\xBB\xBF") + kExample)));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(Save(Native("copy.cfg")));
    EXPECT_EQ(ReadFileBytes(Native("copy.cfg")), kExample);
}

TEST_F(SelectionFilesTest, SavingReplacesAnExistingFileWithoutAQuestion) {
    AddAlbum("a", "/a/");
    const std::string path = dir.WriteFile("old.cfg", "old contents");
    EXPECT_TRUE(Save(path));
    EXPECT_EQ(ReadFileBytes(path), "Trackloom Config\r\nPATH=/a/\r\nNAME=a\r\nFLAGS=0\r\nNEXT\r\n");
    EXPECT_TRUE(messages.texts.empty());
}

// What each file gives: whether it counts as read (Last Config names it then), the
// messages, and the albums left in the table (which always starts cleared).
TEST_F(SelectionFilesTest, FilesThatCannotBeReadOrAreOdd) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file; "/": a folder
        bool read;
        std::vector<std::string> messages;  // "%s" stands for the path
        int albums;
    };
    const Case cases[] = {
        {"missing.cfg", nullptr, false, {"Can't open %s for read"}, 0},
        {"empty.cfg", "", false, {"Can't read %s correctly"}, 0},
        {"folder.cfg", "/", false, {"Can't open %s for read"}, 0},
        {"odd.cfg", "Some Other Header\nPATH=/m/\nNAME=kept\nNEXT\n", true, {"%s is not in the correct format"}, 1},
        {"header.cfg", "Trackloom Config\r\n", true, {}, 0},
        // Notepad's byte-order mark is no content: the header follows it.
        {"bom.cfg", "\xEF\xBB\xBFTrackloom Config\r\nPATH=/m/\r\nNAME=kept\r\nFLAGS=1\r\nNEXT\r\n", true, {}, 1},
        {"bom-only.cfg", "\xEF\xBB\xBF", false, {"Can't read %s correctly"}, 0},
    };
    for (const Case& c : cases) {
        table.Clear();
        messages.texts.clear();
        AddAlbum("before", "/before/");
        const std::string path = Native(c.name);
        if (c.bytes && std::string(c.bytes) == "/")
            dir.MakeDir(c.name);
        else if (c.bytes)
            dir.WriteFile(c.name, c.bytes);
        EXPECT_EQ(Load(path), c.read) << c.name;
        std::vector<std::string> expected;
        for (const std::string& m : c.messages) expected.push_back(m.substr(0, m.find("%s")) + path + m.substr(m.find("%s") + 2));
        EXPECT_EQ(messages.texts, expected) << c.name;
        EXPECT_EQ(table.m_nAlbums, c.albums) << c.name;
    }
}

TEST_F(SelectionFilesTest, SaveIntoAMissingFolderCannotOpen) {
    AddAlbum("a", "/a/");
    EXPECT_FALSE(Save(Native("no/such/folder/x.cfg")));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't open " + Native("no/such/folder/x.cfg") + " for write"});
}

TEST_F(SelectionFilesTest, TooManyAlbumsKeepTheFirst3000AndSayItOnce) {
    std::string file = "Trackloom Config\n";
    for (int i = 0; i < 3005; ++i) file += "PATH=/m/" + std::to_string(i) + "/\nNAME=n" + std::to_string(i) + "\nNEXT\n";
    table.BeginCommand();
    EXPECT_TRUE(Load(dir.WriteFile("big.cfg", file)));
    EXPECT_EQ(table.m_nAlbums, 3000);
    EXPECT_EQ(table.m_albums[2999].m_pszName, "n2999");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"The album list is full (3000 albums)"});
}

// A slot freed by clearing the table still held the selected flag of its last album.
TEST_F(SelectionFilesTest, AnAlbumWithoutFlagsInAReusedSlotLoadsUnselected) {
    Load(dir.WriteFile("first.cfg", "Trackloom Config\nPATH=/a/\nNAME=a\nFLAGS=1\nSONG=s.mp3\nNEXT\n"));
    ASSERT_EQ(BuildAlbumListRows(table).selected, std::vector<int>{0});
    Load(dir.WriteFile("second.cfg", "Trackloom Config\nPATH=/b/\nNAME=b\nNEXT\n"));
    EXPECT_EQ(table.m_albums[0].m_bSelected, 0);
    EXPECT_EQ(table.m_albums[0].m_nSongs, 0);
    EXPECT_TRUE(BuildAlbumListRows(table).selected.empty());
}

TEST_F(SelectionFilesTest, OddNamesSurviveSaveAndLoad) {
    const std::string odd[] = {"with blank", "100% \"quoted\"", "tab\there", std::string(250, 'n')};
    for (const std::string& name : odd) AddAlbum(name, "/music/" + name + "/", {{name + ".mp3", 1}});
    const std::string path = Native("odd.cfg");
    ASSERT_TRUE(Save(path));
    const std::string saved = ReadFileBytes(path);
    ASSERT_TRUE(Load(path));
    ASSERT_EQ(table.m_nAlbums, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table.m_albums[i].m_pszName, odd[i]);
        EXPECT_EQ(*table.m_albums[i].GetSongName(0), odd[i] + ".mp3");
    }
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(ReadFileBytes(path), saved);
}

// A line break that reached a name, a folder or a song name (a prefix pasted
// with one) would split its line, and the file would load as other albums: the
// save says it can't write the file and leaves the old one as it was.
TEST_F(SelectionFilesTest, ALineBreakInTheTableIsNotSavedAndTheOldFileStays) {
    struct BreakCase {
        const char* what;
        std::string name, path, song;
    };
    const BreakCase cases[] = {
        {"a prefix pasted with its line breaks", "My\r\nPATH=/etc/\r\nMusic_Rock", "/music/Rock/", "a.mp3"},
        {"a folder", "Music_Rock", "/music/Ro\nck/", "a.mp3"},
        {"a song", "Music_Rock", "/music/Rock/", "a\r.mp3"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        table.Clear();
        messages.texts.clear();
        AddAlbum("Music_Jazz", "/music/Jazz/", {{"b.mp3", 1}});
        AddAlbum(c.name, c.path, {{c.song, 1}});
        const std::string path = dir.WriteFile("old.cfg", kExample);
        EXPECT_FALSE(Save(path));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Can't write " + path});
        EXPECT_EQ(ReadFileBytes(path), kExample);
        EXPECT_EQ(EntriesIn(dir.Path()), 1);
    }
}

}  // namespace
