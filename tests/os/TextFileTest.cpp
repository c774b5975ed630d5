#include <gtest/gtest.h>

#include <sstream>

#include "support/TempDir.hpp"
#include "os/TextFile.hpp"

namespace {

std::vector<std::string> Lines(const std::string& bytes, size_t maxLine = kMaxTextLine) {
    std::istringstream in(bytes);
    TextLineReader reader(in, maxLine);
    std::vector<std::string> lines;
    std::string_view line;
    LineRead read;
    while ((read = reader.Next(line)) == LineRead::Line) lines.emplace_back(line);
    if (read == LineRead::TooLong) lines.push_back("<too long>");
    if (read == LineRead::Error) lines.push_back("<read error>");
    return lines;
}

// A stream whose bytes run out in a failed read, as a file stream reports one
// of the system (EIO part-way through a file): it throws.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string bytes) : m_bytes(std::move(bytes)) {
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string m_bytes;
};

TEST(TextFileTest, ReadsWholeLinesRemovingOnlyRealLineEnds) {
    EXPECT_EQ(Lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Lines("cr only\r"), (std::vector<std::string>{"cr only\r"}));
    EXPECT_EQ(Lines("\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Lines("").empty());
    // Lines longer than the read block, with CR LF split across two blocks.
    const std::string longLine(100000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\n" + longLine), (std::vector<std::string>{longLine, longLine}));
    const std::string split(65535, 'y');
    EXPECT_EQ(Lines(split + "\r\nz"), (std::vector<std::string>{split, "z"}));
}

// A hidden NUL ends a line's text: "a\0/../b" is "a", never a name that shows as
// one file and acts on another. The next line is read as usual.
TEST(TextFileTest, ALineEndsAtItsFirstNul) {
    using namespace std::string_literals;
    const std::string longLine(100000, 'x');
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"/v/a\0/../victim\r\nnext\n"s, {"/v/a", "next"}},
        {"\0hidden\nb"s, {"", "b"}},
        {"last\0\r"s, {"last"}},
        {"one\0two\0three\n"s, {"one"}},
        {longLine + "\0"s + longLine + "\r\n" + "z"s, {longLine, "z"}},  // across read blocks
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(Lines(bytes), expected) << bytes.substr(0, 20);
}

// Notepad's UTF-8 byte-order mark at the start is no text; anywhere else it is the line's own bytes.
TEST(TextFileTest, AByteOrderMarkAtTheStartIsNoText) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string longLine(100000, 'x');
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {mark + "first\r\nsecond", {"first", "second"}},
        {mark + "\r\nsecond", {"", "second"}},
        {mark, {}},  // a file of the mark alone is an empty file
        {mark + longLine + "\n", {longLine}},
        {"first\n" + mark + "second", {"first", mark + "second"}},
        {mark + mark + "twice", {mark + "twice"}},
        {"\xEF\xBB" "first", {"\xEF\xBB" "first"}},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(Lines(bytes), expected) << bytes.substr(0, 20);
}

TEST(TextFileTest, ALineBeyondTheLimitStopsTheRead) {
    EXPECT_EQ(Lines("12345\n123456\nnever", 5), (std::vector<std::string>{"12345", "<too long>"}));
    EXPECT_EQ(Lines(std::string(200000, 'z'), 100000), std::vector<std::string>{"<too long>"});
}

TEST(TextFileTest, AFailedReadIsAnErrorNotTheEndOfTheFile) {
    for (const std::string& bytes : {std::string(), std::string("part of a"), std::string("a\nb\n"),
                                     std::string(100000, 'x') + "\n" + std::string(70000, 'y')}) {
        FailingBuffer buffer(bytes);
        std::istream in(&buffer);
        TextLineReader reader(in);
        std::string_view line;
        LineRead read;
        std::string seen;
        while ((read = reader.Next(line)) == LineRead::Line) seen.append(line).append("\n");
        EXPECT_EQ(read, LineRead::Error) << bytes.substr(0, 10);
        // Never a line the stream did not hold, never the half line before the failure.
        EXPECT_EQ(bytes.substr(0, seen.size()), seen);
        EXPECT_EQ(reader.Next(line), LineRead::Error);  // and it stays failed
    }
}

TEST(TextFileTest, FoldersCannotBeOpenedAsFiles) {
    TempDir dir;
    dir.MakeDir("folder");
    OutputFile out;
    EXPECT_FALSE(out.Open(dir / "folder"));
    EXPECT_EQ(SaveFileSafely(dir / "folder", "x"), SaveResult::OpenFailed);
}

TEST(TextFileTest, SafeSaveWritesNewFilesAndReplacesOldOnesWhole) {
    TempDir dir;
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
