// The bounded read of a regular file: its bytes exactly, and everything that is
// no regular file refused at once.

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <vector>

#include "os/BoundedWaitFile.hpp"
#include "support/SpecialFile.hpp"
#include "support/TempDir.hpp"

namespace {

// What these tests check comes at once, but a loaded machine (a Wine server serving
// many tests) may start the helper late: a long patience keeps that from reading
// as a file that gives no answer.
constexpr std::chrono::minutes kLoadedMachinePatience{1};

std::string ReadAll(BoundedWaitFile& file) {
    std::istream in(&file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BoundedWaitFileTest, ARegularFileGivesItsBytesExactly) {
    TempDir dir;
    std::string large;
    for (int i = 0; large.size() < 300000; ++i) large += "line " + std::to_string(i) + "\r\n";
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("\0\r\n\xff", 4), large}) {
        const std::string path = dir.WriteFile("file.cfg", bytes);
        BoundedWaitFile file(kLoadedMachinePatience);
        ASSERT_EQ(file.Open(path), FileOpen::Opened) << bytes.size();
        EXPECT_EQ(ReadAll(file), bytes);
    }
}

// Reads of whole blocks go straight into the caller's buffer, single characters through
// the file's own block: mixed, they still give every byte once, in order.
TEST(BoundedWaitFileTest, ReadsOfAnySizeGiveTheBytesInOrder) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; bytes.size() < 700000; ++i) bytes += "SONG_TRACK=" + std::to_string(i) + ",Song.mp3\r\n";
    const std::string path = dir.WriteFile("file.cfg", bytes);
    for (const std::streamsize chunk : {std::streamsize{1}, std::streamsize{4096}, std::streamsize{65536},
                                        std::streamsize{1} << 20}) {
        BoundedWaitFile file(kLoadedMachinePatience);
        ASSERT_EQ(file.Open(path), FileOpen::Opened);
        std::string read;
        std::vector<char> buffer(static_cast<size_t>(chunk));
        for (bool single = true;; single = !single) {
            if (single) {  // one character by itself between the larger reads
                const auto c = file.sbumpc();
                if (c == std::char_traits<char>::eof()) break;
                read += std::char_traits<char>::to_char_type(c);
            }
            const std::streamsize got = file.sgetn(buffer.data(), chunk);
            read.append(buffer.data(), static_cast<size_t>(got));
            if (got < chunk && file.sgetc() == std::char_traits<char>::eof()) break;
        }
        EXPECT_EQ(read.size(), bytes.size()) << chunk;
        EXPECT_TRUE(read == bytes) << chunk;
    }
}

TEST(BoundedWaitFileTest, WhatIsNoRegularFileCannotBeOpened) {
    TempDir dir;
    std::vector<std::string> paths{dir / "missing.cfg", dir.MakeDir("folder.cfg")};
    if (MakeFifo(dir / "fifo.cfg")) paths.push_back(dir / "fifo.cfg");  // no writer: an open would wait for ever
    for (const std::string& path : paths) {
        BoundedWaitFile file(kLoadedMachinePatience);
        EXPECT_EQ(file.Open(path), FileOpen::CannotOpen) << path;
        EXPECT_EQ(ReadAll(file), "");
    }
}

}  // namespace
