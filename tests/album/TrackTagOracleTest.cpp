// The track reader against TagLib: TagLib writes ID3v2.3 and 2.4 tags with random
// tracks, texts, encodings and pictures into song files, some of them with an
// ID3v1.1 tag of another track at their end, reads them back as a reader of
// whole tags, and the track reader must give TagLib's track for each.

#include <gtest/gtest.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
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

#include "album/TrackNumber.hpp"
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

// Audio-like bytes whose last-but-one byte is never 0, so a reader of that byte
// would see a track. They hold no "ID3": TagLib looks for a tag before the first
// frame it can parse and puts its new tag where it found "ID3", inside the audio,
// and the tags compared here stand at the file's start.
std::string AudioBytes(Random& random) {
    std::string audio = "\xFF\xFB\x90\x64";
    const int size = 200 + random.Below(3000);
    for (int i = 0; i < size; ++i) {
        const char byte = static_cast<char>(random.Below(256));
        audio += byte == 'I' ? 'J' : byte;
    }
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

// A track text: with `inRange`, one whose number is 1 to 255 or that has none,
// for a song that carries an ID3v1.1 tag too: there TagLib takes any number
// other than 0 from ID3v2 (256 included) and only then the ID3v1 track.
TagLib::String TrackText(Random& random, bool inRange) {
    const int track = inRange ? 1 + random.Below(255) : random.Below(300);
    const std::string n = std::to_string(track), m = std::to_string(1 + random.Below(40));
    std::vector<std::string> forms{n, n, n + "/" + m, "0" + n, " " + n, "  " + n + "/" + m, n + "/", "",
                                   "x", "0", n + " (" + m + ")", "\t" + n};
    if (!inRange) forms.insert(forms.end(), {"256", "1000"});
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

// Writes a tag of random frames, in random order, with TagLib, and with `withId3v1`
// an ID3v1.1 tag of a random track at the end; false when TagLib could not save.
bool WriteRandomTags(const std::string& path, Random& random, bool withId3v1) {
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
        TagLib::StringList track(TrackText(random, withId3v1));
        if (v4 && random.Below(6) == 0) track.append(TrackText(random, withId3v1));  // 2.4 text frames may hold several
        frames.push_back([&tag, encoding, track] { AddText(tag, "TRCK", encoding, track); });
    }
    std::shuffle(frames.begin(), frames.end(), std::mt19937(static_cast<unsigned>(random.Below(1 << 30))));
    for (const auto& add : frames) add();
    int tags = TagLib::MPEG::File::ID3v2;
    if (withId3v1) {
        TagLib::ID3v1::Tag& old = *file.ID3v1Tag(true);
        old.setTitle(Text(random));
        old.setTrack(static_cast<unsigned>(1 + random.Below(255)));
        tags |= TagLib::MPEG::File::ID3v1;
    }
    return file.save(tags, TagLib::File::StripOthers, v4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3,
                     TagLib::File::DoNotDuplicate);
}

// TagLib's track of the file as a whole: the ID3v2 tag's where it gives one, else the ID3v1 tag's.
int TagLibTrack(const std::string& path) {
    TagLib::MPEG::File file(path.c_str(), false);
    const unsigned track = file.tag()->track();
    return track >= 1 && track <= 255 ? static_cast<int>(track) : 0;
}

int Id3v1Track(const std::string& path) {
    TagLib::MPEG::File file(path.c_str(), false);
    return file.hasID3v1Tag() ? static_cast<int>(file.ID3v1Tag()->track()) : 0;
}

TEST(TrackTagOracleTest, EveryTrackIsTagLibsTrack) {
    const unsigned seed = Seed();
    SCOPED_TRACE("TRACKLOOM_ORACLE_SEED=" + std::to_string(seed));
    Random random(seed);
    TempDir dir;
    int withTrack = 0, fromId3v2OverAnother = 0, fromId3v1 = 0;
    const int files = 400;
    for (int i = 0; i < files; ++i) {
        const std::string path = dir.WriteFile("song" + std::to_string(i) + ".mp3", AudioBytes(random));
        const bool withId3v1 = random.Below(3) == 0;
        ASSERT_TRUE(WriteRandomTags(path, random, withId3v1)) << path;
        const int expected = TagLibTrack(path);
        const int old = Id3v1Track(path);
        ASSERT_EQ(old != 0, withId3v1) << path;
        withTrack += expected != 0;
        fromId3v2OverAnother += withId3v1 && expected != old;
        fromId3v1 += withId3v1 && expected == old;
        const TrackTagsRead result = ReadTrackTags(path);
        ASSERT_EQ(result.status, TrackTagsRead::Ok) << path;
        EXPECT_EQ(result.track, expected) << "file " << i << ", ID3v2." << int(ReadFileBytes(path)[3])
                                         << (withId3v1 ? " and ID3v1.1 track " + std::to_string(old) : "");
    }
    // Most files carry a track, so the comparison is not one of zeros; songs with
    // both tags take each tag's track often enough to tell the orders apart.
    EXPECT_GT(withTrack, files / 3);
    EXPECT_GT(fromId3v2OverAnother, files / 12);
    EXPECT_GT(fromId3v1, files / 60);
}

}  // namespace
