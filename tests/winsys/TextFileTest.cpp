/*
 * Checks how text is split into lines and how files are opened and saved. The line tests run on
 * strings in memory through one helper, which reads until the reader reports something other than
 * a line; the file tests work in a temporary folder and compare the bytes on disk.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/TempDir.hpp"
#include "winsys/TextFile.hpp"

namespace {

std::vector<std::string> Lines(const std::string& bytes, size_t maxLine = kMaxTextLine) {
    std::istringstream in(bytes);
    TextLineReader reader(in, maxLine);
    std::vector<std::string> lines;
    std::string_view line;
    LineRead read;
    while ((read = reader.Next(line)) == LineRead::Line) lines.emplace_back(line);
    // The marker lets a test tell a read stopped by the limit from one that reached the end.
    if (read == LineRead::TooLong) lines.push_back("<too long>");
    return lines;
}

TEST(TextFileTest, ReadsWholeLinesRemovingOnlyRealLineEnds) {
    EXPECT_EQ(Lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Lines("cr only\r"), (std::vector<std::string>{"cr only\r"}));
    // Two line ends make two empty lines; no third follows the last one.
    EXPECT_EQ(Lines("\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Lines("").empty());
    // Lines longer than the read block, with CR LF split across two blocks.
    const std::string longLine(100000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\n" + longLine), (std::vector<std::string>{longLine, longLine}));
    // The CR is byte 65536 and the LF the first byte after it, so the pair straddles a 64 KB
    // boundary.
    const std::string split(65535, 'y');
    EXPECT_EQ(Lines(split + "\r\nz"), (std::vector<std::string>{split, "z"}));
}

TEST(TextFileTest, ALineBeyondTheLimitStopsTheRead) {
    EXPECT_EQ(Lines("12345\n123456\nnever", 5), (std::vector<std::string>{"12345", "<too long>"}));
    // No line end at all here: the limit must hold without one being found.
    EXPECT_EQ(Lines(std::string(200000, 'z'), 100000), std::vector<std::string>{"<too long>"});
}

TEST(TextFileTest, FoldersCannotBeOpenedAsFiles) {
    TempDir dir;
    std::ifstream in;
    EXPECT_FALSE(OpenInputFile(in, dir.MakeDir("folder")));
    OutputFile out;
    EXPECT_FALSE(out.Open(dir / "folder"));
    EXPECT_EQ(SaveFileSafely(dir / "folder", "x"), SaveResult::OpenFailed);
}

TEST(TextFileTest, SafeSaveWritesNewFilesAndReplacesOldOnesWhole) {
    TempDir dir;
    // The longer text goes first, so a tail left over from it would show after "second".
    EXPECT_EQ(SaveFileSafely(dir / "sel.cfg", "first, the longer one"), SaveResult::Ok);
    EXPECT_EQ(SaveFileSafely(dir / "sel.cfg", "second"), SaveResult::Ok);
    EXPECT_EQ(ReadFileBytes(dir / "sel.cfg"), "second");
    EXPECT_EQ(EntriesIn(dir.Path()), 1);  // no temporary file stays behind
    OutputFile out;
    ASSERT_TRUE(out.Open(dir / "MyList.m3u"));
    EXPECT_TRUE(out.Write("a\r\n\r\n"));
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(ReadFileBytes(dir / "MyList.m3u"), "a\r\n\r\n");  // bytes as written, no text-mode translation
}

}  // namespace
