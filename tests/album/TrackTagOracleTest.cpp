// The track reader against TagLib: TagLib writes ID3v2.3 and 2.4 tags with random
// tracks, texts, encodings and pictures into song files, reads them back as a
// reader of whole tags, and the track reader must give TagLib's track for each.

#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "album/TrackByte.hpp"
#include "support/TempDir.hpp"

namespace {

class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    template <typename T>
    const T& Pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))]; }

private:
    std::mt19937 m_engine;
};

unsigned Seed() {
    if (const char* given = std::getenv("TRACKLOOM_ORACLE_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

// Audio-like bytes whose last-but-one byte is never 0, so a reader of that byte would see a track.
std::string AudioBytes(Random& random) {
    std::string audio = "\xFF\xFB\x90\x64";
    const int size = 200 + random.Below(3000);
    for (int i = 0; i < size; ++i) audio += static_cast<char>(random.Below(256));
    audio[audio.size() - 2] = static_cast<char>(1 + random.Below(255));
    return audio;
}

TagLib::String Text(Random& random) {
    static const std::vector<std::wstring> pieces{L"Caf\u00e9", L" cr\u00e8me", L"D\u00e9j\u00e0 vu", L"\u00fc\u00df",
                                                  L"\u6f22\u5b57", L"\U0001F600", L"Song", L"/", L" ", L"07"};
    std::wstring text;
    for (int i = 0, n = random.Below(6); i < n; ++i) text += random.Pick(pieces);
    return TagLib::String(text);
}

TagLib::String TrackText(Random& random) {
    const std::string n = std::to_string(random.Below(300)), m = std::to_string(1 + random.Below(40));
    const std::vector<std::string> forms{n, n, n + "/" + m, "0" + n, " " + n, "  " + n + "/" + m, n + "/", "",
                                         "x",  "0", "256", "1000", n + " (" + m + ")", "\t" + n};
    return TagLib::String(random.Pick(forms));
}

void AddText(TagLib::ID3v2::Tag& tag, const char* id, TagLib::String::Type encoding, const TagLib::StringList& text) {
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(text);
    tag.addFrame(frame);  // the tag owns its frames
}

void AddPicture(TagLib::ID3v2::Tag& tag, TagLib::String::Type encoding, Random& random) {
    const int sizes[] = {0, 100, 5000, 100 * 1024, 300 * 1024};
    TagLib::ByteVector picture(static_cast<unsigned>(sizes[random.Below(5)] + random.Below(64)), '\0');
    for (unsigned i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(random.Below(256));
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setTextEncoding(encoding);
    frame->setMimeType("image/jpeg");
    frame->setDescription(Text(random));
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(picture);
    tag.addFrame(frame);
}

// Writes a tag of random frames, in random order, with TagLib; false when TagLib could not save.
bool WriteRandomTag(const std::string& path, Random& random) {
    static const std::vector<TagLib::String::Type> encodings{TagLib::String::Latin1, TagLib::String::UTF16,
                                                             TagLib::String::UTF16BE, TagLib::String::UTF8};
    const TagLib::String::Type encoding = random.Pick(encodings);
    const bool v4 = random.Below(2) == 0;
    TagLib::MPEG::File file(path.c_str(), false);
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    std::vector<std::function<void()>> frames{
        [&] { AddText(tag, "TIT2", encoding, Text(random)); },
        [&] { AddText(tag, "TPE1", encoding, Text(random)); },
        [&] { AddText(tag, "TALB", encoding, Text(random)); },
        [&] { AddPicture(tag, encoding, random); },
    };
    if (random.Below(8) != 0) {
        TagLib::StringList track(TrackText(random));
        if (v4 && random.Below(6) == 0) track.append(TrackText(random));  // 2.4 text frames may hold several
        frames.push_back([&tag, encoding, track] { AddText(tag, "TRCK", encoding, track); });
    }
    std::shuffle(frames.begin(), frames.end(), std::mt19937(static_cast<unsigned>(random.Below(1 << 30))));
    for (const auto& add : frames) add();
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, v4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3,
                     TagLib::File::DoNotDuplicate);
}

int TagLibTrack(const std::string& path) {
    TagLib::MPEG::File file(path.c_str(), false);
    const unsigned track = file.hasID3v2Tag() ? file.ID3v2Tag()->track() : 0;
    return track >= 1 && track <= 255 ? static_cast<int>(track) : 0;
}

TEST(TrackTagOracleTest, EveryTrackIsTagLibsTrack) {
    const unsigned seed = Seed();
    SCOPED_TRACE("TRACKLOOM_ORACLE_SEED=" + std::to_string(seed));
    Random random(seed);
    TempDir dir;
    int withTrack = 0;
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        const std::string path = dir.WriteFile("song" + std::to_string(i) + ".mp3", AudioBytes(random));
        ASSERT_TRUE(WriteRandomTag(path, random)) << path;
        const int expected = TagLibTrack(path);
        withTrack += expected != 0;
        const TrackByteResult result = ReadTrackByte(path);
        ASSERT_EQ(result.status, TrackByteResult::Ok) << path;
        EXPECT_EQ(result.byte, expected) << "file " << i << ", ID3v2." << int(ReadFileBytes(path)[3]);
    }
    // Most files carry a track, so the comparison is not one of zeros.
    EXPECT_GT(withTrack, files / 3);
}

}  // namespace
