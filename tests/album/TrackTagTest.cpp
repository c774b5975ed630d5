#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "album/TrackNumber.hpp"
#include "album/TrackTag.hpp"
#include "os/ListedFolder.hpp"
#include "support/TagBytes.hpp"
#include "support/TagLayouts.hpp"
#include "support/TempDir.hpp"

namespace {

// Bytes in memory that remember every read asked of them and refuse those past the end.
class RecordingSource : public TagSource {
public:
    explicit RecordingSource(const std::string& bytes) : m_memory(bytes), m_size(bytes.size()) {}
    std::uint64_t Size() override { return m_size; }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        reads.emplace_back(offset, count);
        if (offset > m_size || count > m_size - offset) outOfBounds = true;
        return m_memory.ReadAt(offset, count, into);
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> reads;
    bool outOfBounds = false;

private:
    MemoryTagSource m_memory;
    std::uint64_t m_size;
};

// A file whose reads of the bytes from `failFrom` to `failTo` fail, as a disk error would.
class FailingSource : public TagSource {
public:
    FailingSource(const std::string& bytes, std::uint64_t failFrom, std::uint64_t failTo)
        : m_memory(bytes), m_size(bytes.size()), m_failFrom(failFrom), m_failTo(failTo) {}
    std::uint64_t Size() override { return m_size; }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        const bool failing = offset < m_failTo && offset + count > m_failFrom;
        return !failing && m_memory.ReadAt(offset, count, into);
    }

private:
    MemoryTagSource m_memory;
    std::uint64_t m_size, m_failFrom, m_failTo;
};

// Bytes in memory read as a file reads: a read tells where the bytes end by
// coming back short, and the size costs a call of its own, which it counts.
class ShortReadSource : public TagSource {
public:
    explicit ShortReadSource(const std::string& bytes) : m_memory(bytes), m_size(bytes.size()) {}
    std::uint64_t Size() override {
        ++sizeAsked;
        return m_size;
    }
    bool ReadAt(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        if (offset > m_size || count > m_size - offset) outOfBounds = true;
        return m_memory.ReadAt(offset, count, into);
    }
    std::optional<std::size_t> ReadUpTo(std::uint64_t offset, std::size_t count, unsigned char* into) override {
        const std::size_t held = offset >= m_size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
        if (held > 0 && !m_memory.ReadAt(offset, held, into)) return std::nullopt;
        return held;
    }
    int sizeAsked = 0;
    bool outOfBounds = false;

private:
    MemoryTagSource m_memory;
    std::uint64_t m_size;
};

std::string Describe(const std::optional<int>& track) { return track ? std::to_string(*track) : "no byte"; }

TEST(TrackTagTest, EveryLayoutGivesItsTrackWithinTheFile) {
    for (const TagLayout& layout : TagLayouts()) {
        RecordingSource source(layout.bytes);
        EXPECT_EQ(Describe(TrackFromTags(source)), Describe(layout.track)) << layout.name;
        EXPECT_FALSE(source.outOfBounds) << layout.name;
    }
}

// A source that tells its end only by short reads, as a file opened without
// asking its size, gives every layout the same track.
TEST(TrackTagTest, EveryLayoutGivesItsTrackWhereShortReadsTellTheEnd) {
    for (const TagLayout& layout : TagLayouts()) {
        ShortReadSource source(layout.bytes);
        EXPECT_EQ(Describe(TrackFromTags(source)), Describe(layout.track)) << layout.name;
        EXPECT_FALSE(source.outOfBounds) << layout.name;
    }
}

// The size is asked only where the reads leave it unknown and the end must be
// read: a file's size is a call of its own for every song.
TEST(TrackTagTest, TheSizeIsAskedOnlyWhereTheEndMustBeReadAndNoReadShowedIt) {
    const std::size_t big = 20000;
    const struct {
        const char* name;
        std::string bytes;
        int track;
        int sizeAsked;
    } cases[] = {
        {"ID3v2 track", Id3v2Tag(3, TrackFrame(3, "5")) + Audio(big) + Id3v1Tag(0, 9), 5, 0},
        {"ID3v2 track past a picture", Id3v2Tag(3, PictureFrame(3, 9000) + TrackFrame(3, "6")) + Audio(big), 6, 0},
        {"one block", Audio(600) + Id3v1Tag(0, 7), 7, 0},
        {"ID3v1.1 only", Audio(big) + Id3v1Tag(0, 8), 8, 1},
        {"ID3v2 without track", Id3v2Tag(3, "") + Audio(big) + Id3v1Tag(0, 9), 9, 1},
    };
    for (const auto& c : cases) {
        ShortReadSource source(c.bytes);
        EXPECT_EQ(TrackFromTags(source), c.track) << c.name;
        EXPECT_EQ(source.sizeAsked, c.sizeAsked) << c.name;
    }
}

// Each file is read by its path, which asks its type and size first, and
// through its open folder as a listed regular file, which asks neither.
TEST(TrackTagTest, FilesOfEveryLayoutReadAsTheirBytes) {
    TempDir dir;
    for (const TagLayout& layout : TagLayouts()) dir.WriteFile(layout.name + ".mp3", layout.bytes);
    const std::optional<ListedFolder> folder = ListedFolder::Open(dir.Path());
    ASSERT_TRUE(folder);
    for (const TagLayout& layout : TagLayouts()) {
        const TrackTagsRead result = ReadTrackTags(TrackFilePath(dir.Path(), layout.name + ".mp3"));
        const TrackTagsRead listed = ReadTrackTags(*folder, layout.name + ".mp3", true);
        EXPECT_EQ(listed.status, result.status) << layout.name;
        EXPECT_EQ(listed.track, result.track) << layout.name;
        if (!layout.track) {
            EXPECT_EQ(result.status, TrackTagsRead::ReadFailed) << layout.name;
            EXPECT_EQ(TrackReadMessage(result, "p"), "Can't read 2nd last byte") << layout.name;
        } else {
            EXPECT_EQ(result.status, TrackTagsRead::Ok) << layout.name;
            EXPECT_EQ(result.track, *layout.track) << layout.name;
            EXPECT_EQ(TrackOrDefault(result, 42), *layout.track ? *layout.track : 42) << layout.name;
        }
    }
}

TEST(TrackTagTest, APictureBeforeTheTrackFrameIsNeverRead) {
    const std::size_t picture = 300 * 1024;
    const std::string tag = Id3v2Tag(3, PictureFrame(3, picture) + TrackFrame(3, "8")) + Audio(5000);
    RecordingSource source(tag);
    EXPECT_EQ(TrackFromTags(source), 8);
    // The picture's body runs from its frame header (after the tag header) to the track frame.
    const std::uint64_t unreadFrom = 4096, unreadTo = 10 + 10 + 14 + picture;
    for (const auto& [offset, count] : source.reads)
        EXPECT_TRUE(offset + count <= unreadFrom || offset >= unreadTo) << offset << " + " << count;
}

// The end is read only where the ID3v2 tag gives no track: only there does a
// failed read of it leave no byte at size - 2.
TEST(TrackTagTest, AFailedReadAtTheEndIsNoByteWhereTheEndIsNeededAndElsewhereNoTrack) {
    const std::string song = Id3v2Tag(3, PictureFrame(3, 9000) + TrackFrame(3, "8")) + Audio(600) + Id3v1Tag(0, 4);
    FailingSource failsAtTheEnd(song, song.size() - 2, song.size() - 1);
    EXPECT_EQ(TrackFromTags(failsAtTheEnd), 8);
    const std::string untracked = Id3v2Tag(3, PictureFrame(3, 9000)) + Audio(600) + Id3v1Tag(0, 4);
    FailingSource failsAtTheEndOfUntracked(untracked, untracked.size() - 2, untracked.size() - 1);
    EXPECT_EQ(TrackFromTags(failsAtTheEndOfUntracked), std::nullopt);
    FailingSource failsAtTheStart(song, 0, 10);
    EXPECT_EQ(TrackFromTags(failsAtTheStart), 4);
    FailingSource failsAtTheTrackFrame(song, 9030, 9040);  // the track frame stands at 9034
    EXPECT_EQ(TrackFromTags(failsAtTheTrackFrame), 4);
    FailingSource failsInThePicture(song, 5000, 6000);
    EXPECT_EQ(TrackFromTags(failsInThePicture), 8);
    // A file of one block whose first block can't be read has no byte to give either.
    const std::string small = Audio(600) + Id3v1Tag(0, 4);
    FailingSource smallFailsAtTheStart(small, 0, 10);
    EXPECT_EQ(TrackFromTags(smallFailsAtTheStart), std::nullopt);
}

// What each kind of song costs: the first block always; the end only where the
// ID3v2 tag gives no track and the first block does not hold it.
TEST(TrackTagTest, TheEndIsReadOnlyWhereTheId3v2TagGivesNoTrack) {
    const std::size_t big = 20000;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t reads;
        bool readsTheEnd;
    } cases[] = {
        {"ID3v2 track, both tags", Id3v2Tag(3, TrackFrame(3, "5")) + Audio(big) + Id3v1Tag(0, 9), 1, false},
        {"ID3v2 without track, both tags", Id3v2Tag(3, "") + Audio(big) + Id3v1Tag(0, 9), 2, true},
        {"ID3v1.1 only", Audio(big) + Id3v1Tag(0, 9), 2, true},
        {"ID3v1.1 only, one block", Audio(600) + Id3v1Tag(0, 9), 1, true},
        {"no tag", Audio(big), 2, true},
    };
    for (const auto& c : cases) {
        RecordingSource source(c.bytes);
        TrackFromTags(source);
        EXPECT_EQ(source.reads.size(), c.reads) << c.name;
        const bool readsTheEnd = std::any_of(source.reads.begin(), source.reads.end(), [&](const auto& read) {
            return read.first + read.second == c.bytes.size();
        });
        EXPECT_EQ(readsTheEnd, c.readsTheEnd) << c.name;
        EXPECT_FALSE(source.outOfBounds) << c.name;
    }
}

TEST(TrackTagTest, TrackTextsInEachEncoding) {
    const struct {
        unsigned char encoding;
        std::string text;
        int track;
    } cases[] = {
        {0, "7/12", 7},  {0, "\t 9", 9},    {0, "+5", 5},        {0, "", 0},        {0, "1000", 0},
        {0, "007", 7},   {3, "\xef\xbb\xbf" "7", 0},             {3, "12", 12},     {1, Utf16("3", true, true), 3},
        {1, Utf16("3", false, true), 3},    {1, Utf16("3", false, false), 0},       {2, Utf16("21/30", false, false), 21},
        {1, "\xFF", 0},  {2, "\x00", 0},    {5, "7", 0},
        // Several texts in one frame read as one, joined by spaces.
        {0, std::string("7\0" "12", 4), 7}, {0, std::string("\0" "9", 2), 9},
        {1, Utf16("", true, true) + std::string(2, '\0') + Utf16(" 240", false, true), 240},
    };
    for (const auto& c : cases) EXPECT_EQ(TrackFromText(c.encoding, c.text), c.track) << int(c.encoding) << " " << c.text;
}

}  // namespace
