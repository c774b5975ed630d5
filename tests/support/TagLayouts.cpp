/*
 * Builds a table of songs for testing a track reader: each row holds a file name, the file's bytes
 * and the track expected from them. An expected 0 means no usable track, while nullopt is kept for
 * files of fewer than two bytes. Small helpers wrap the TagBytes pieces into whole songs, and a
 * few rows damage a finished song by overwriting one byte. TagLayouts joins the groups in a fixed
 * order, and TagCorpusWriter saves each row under its name.
 */
#include "support/TagLayouts.hpp"

#include "support/TagBytes.hpp"

namespace {

// Audio whose last-but-one byte (170) is what a reader of that byte alone would take.
const std::string kAudio = Audio(600);

// The accented letters are single bytes above 0x7F, right for encoding 0 but malformed as UTF-8.
// V2Song puts this frame first, so a reader has to step over it to reach the track.
std::string Title(int version) {
    return Frame(version, version == 2 ? "TT2" : "TIT2", TextBody(0, "Caf\xe9 cr\xe8me"));
}

// A song with an ID3v2 tag of `frames` (a title first) and 64 bytes of padding.
std::string V2Song(int version, const std::string& frames, unsigned char flags = 0) {
    // The padding counts in the tag's stated size, so a walk over the frames meets zero bytes
    // before it meets the audio.
    return Id3v2Tag(version, Title(version) + frames, flags, 64) + kAudio;
}

// Nothing checks the encoding byte against the text, so a row can pair encoding 1 with text that
// has no byte-order mark, or state the unknown encoding 4.
std::string TrackText(int version, unsigned char encoding, const std::string& encoded) {
    return V2Song(version, Frame(version, version == 2 ? "TRK" : "TRCK", TextBody(encoding, encoded)));
}

// A picture whose frame and tag sizes reach the top byte of a syncsafe size (2 MiB and more).
constexpr std::size_t kOver2MiB = 2 * 1024 * 1024 + 1000;

// Bytes that unsynchronisation must change: 0xFF before 0xE0 and more, and before 0.
const std::string kFalseSyncs = std::string("owner\0\xFF\xE0\x01\xFF\x00\xFF\xFF\xFB", 14);

// A zero in byte 125 makes byte 126 a track number; with 'c' there, both bytes belong to the
// comment, so the 9 after it must not be read as a track. In the row with both tags, the ID3v1
// track is 0 and the ID3v2 track 5 wins.
std::vector<TagLayout> Id3v1Layouts() {
    return {
        {"v1.1", kAudio + Id3v1Tag(0, 7), 7},
        {"v1.0-comment-fills-byte-125", kAudio + Id3v1Tag('c', 9), 0},
        {"v1.1-track-0-beside-v2.3-track", Id3v2Tag(3, TrackFrame(3, "5")) + kAudio + Id3v1Tag(0, 0), 5},
        {"v1.1-track-255", kAudio + Id3v1Tag(0, 255), 255},
        {"v1.1-in-a-file-of-one-block", Audio(3000) + Id3v1Tag(0, 8), 8},
    };
}

// A song that carries both tags with different tracks, as a tagger that updates
// only ID3v2 leaves it; `frames` is the ID3v2 tag's body.
std::string BothTags(int version, const std::string& frames, unsigned char v1Track = 9) {
    // The ID3v1 track must differ from the one in `frames`, or a row could not show which tag the
    // answer came from.
    return V2Song(version, frames) + Id3v1Tag(0, v1Track);
}

// The ID3v2 track where it has one, 1 to 255; else the ID3v1.1 track.
std::vector<TagLayout> BothTagLayouts() {
    std::string notSyncsafe = BothTags(3, TrackFrame(3, "4"));
    // Offset 9 is the last of the four size bytes (3 for "ID3", 2 for version and revision, 1 for
    // flags, then the size). A syncsafe byte has its top bit clear, so 0x80 spoils the whole
    // header and the ID3v1 track 9 is expected.
    notSyncsafe[9] = '\x80';
    // The space moves "ID3" to offset 1, where it no longer counts as a tag at the start.
    std::string notAtTheStart = " " + BothTags(3, TrackFrame(3, "4"));
    return {
        {"v2.3-track-before-v1.1-track", BothTags(3, TrackFrame(3, "1"), 4), 1},
        {"v2.2-track-before-v1.1-track", BothTags(2, TrackFrame(2, "3")), 3},
        {"v2.4-track-before-v1.1-track", BothTags(4, TrackFrame(4, "6/12")), 6},
        {"v2.4-utf-16-track-before-v1.1-track", BothTags(4, Frame(4, "TRCK", TextBody(1, Utf16("12", true, true)))), 12},
        {"v2.3-track-255-before-v1.1-track", BothTags(3, TrackFrame(3, "255")), 255},
        {"v2.3-track-after-a-picture-before-v1.1-track",
         BothTags(3, PictureFrame(3, 300 * 1024) + TrackFrame(3, "8")), 8},
        {"v1.1-track-beside-v2.3-without-track-frame", BothTags(3, ""), 9},
        {"v1.1-track-beside-v2.3-track-0", BothTags(3, TrackFrame(3, "0")), 9},
        {"v1.1-track-beside-v2.3-track-256", BothTags(3, TrackFrame(3, "256")), 9},
        {"v1.1-track-beside-v2.3-track-x", BothTags(3, TrackFrame(3, "x")), 9},
        {"v1.1-track-beside-v2.3-empty-track", BothTags(3, TrackFrame(3, "")), 9},
        {"v1.1-track-beside-v2.4-encrypted-track", BothTags(4, Frame(4, "TRCK", "\x80" + TextBody(0, "7"), 0x04)), 9},
        {"v1.1-track-beside-v2.3-broken-frame",
         BothTags(3, Frame(3, "TIT3", TextBody(0, "t"), 0, 100000) + TrackFrame(3, "4")), 9},
        {"v1.1-track-beside-v2.3-size-not-syncsafe", notSyncsafe, 9},
        {"v1.1-track-beside-v2.3-not-at-the-start", notAtTheStart, 9},
        {"v1.0-beside-v2.3-without-track-frame", V2Song(3, "") + Id3v1Tag('c', 9), 0},
    };
}

// Encodings 0 to 3 are ISO-8859-1, UTF-16 with a mark, UTF-16 big endian without one, and UTF-8.
// Nearly every row has its own number, so a wrong answer points to the row it came from.
std::vector<TagLayout> VersionAndEncodingLayouts() {
    return {
        {"v2.2", V2Song(2, TrackFrame(2, "3")), 3},
        {"v2.3", V2Song(3, TrackFrame(3, "4")), 4},
        {"v2.4", V2Song(4, TrackFrame(4, "6")), 6},
        {"v2.4-iso-8859-1", TrackText(4, 0, "11"), 11},
        {"v2.4-utf-16-bom-little-endian", TrackText(4, 1, Utf16("12", true, true)), 12},
        {"v2.4-utf-16-bom-big-endian", TrackText(4, 1, Utf16("13", false, true)), 13},
        {"v2.4-utf-16be", TrackText(4, 2, Utf16("14", false, false)), 14},
        {"v2.4-utf-8", TrackText(4, 3, "15"), 15},
        {"v2.3-utf-16-bom", TrackText(3, 1, Utf16("16", true, true)), 16},
        {"v2.2-utf-16-bom", TrackText(2, 1, Utf16("17", false, true)), 17},
        {"v2.3-utf-16-without-bom", TrackText(3, 1, Utf16("16", false, false)), 0},
        {"v2.4-unknown-encoding", TrackText(4, 4, "18"), 0},
    };
}

// The number ends at the slash, and leading spaces and zeros are skipped. Values outside 1 to 255
// give 0 rather than being cut to a byte. In the row with an empty first string, two zero bytes
// end that string and the second, with a mark of its own, supplies the 9.
std::vector<TagLayout> TextLayouts() {
    return {
        {"text-7-of-12", V2Song(3, TrackFrame(3, "7/12")), 7},
        {"text-spaces-7", V2Song(3, TrackFrame(3, "  7")), 7},
        {"text-07", V2Song(3, TrackFrame(3, "07")), 7},
        {"text-0", V2Song(3, TrackFrame(3, "0")), 0},
        {"text-255", V2Song(3, TrackFrame(3, "255")), 255},
        {"text-256", V2Song(3, TrackFrame(3, "256")), 0},
        {"text-x", V2Song(3, TrackFrame(3, "x")), 0},
        {"text-empty", V2Song(3, TrackFrame(3, "")), 0},
        {"text-minus-3", V2Song(4, TrackFrame(4, "-3")), 0},
        {"text-utf-16-7-of-12", TrackText(4, 1, Utf16(" 7/12", true, true)), 7},
        {"text-empty-then-9-v2.4",
         TrackText(4, 1, Utf16("", true, true) + std::string(2, '\0') + Utf16("9", false, true)), 9},
        {"first-track-frame-counts", V2Song(3, TrackFrame(3, "3") + TrackFrame(3, "4")), 3},
    };
}

// In 2.2 and 2.3 the whole tag body is unsynchronised, so frame sizes state the length before
// zeros were inserted. In 2.4 each frame is treated alone and its size includes them: the UTF-16
// "10" body grows from 7 bytes to 8 because its mark FF FE becomes FF 00 FE.
std::vector<TagLayout> StructureLayouts() {
    const std::string kGroup(1, '\x05'), kMethod(1, '\x80');  // a frame's group and encryption method
    // The 2.3 size leaves out its own four bytes, so 6 means 10 bytes in all. The 2.4 size below
    // includes them, so there 6 means four size bytes and two more.
    const std::string v3Extended = BigEndian(6, 4) + std::string(6, '\0');
    const std::string v4Extended = Syncsafe(6) + std::string("\x01\0", 2);
    std::string footer = Id3v2Tag(4, Title(4) + TrackFrame(4, "6"), 0x10);
    // The footer repeats the header's version, revision, flags and size after "3DI". Its 10 bytes
    // are not in the stated size, so the audio starts 10 bytes later than that size suggests.
    footer += "3DI" + footer.substr(3, 7);
    return {
        {"picture-300kb-first-v2.3", V2Song(3, PictureFrame(3, 300 * 1024) + TrackFrame(3, "8")), 8},
        {"picture-9kb-first-v2.4", V2Song(4, PictureFrame(4, 9000) + TrackFrame(4, "9")), 9},
        {"picture-over-2mib-first-v2.4", V2Song(4, PictureFrame(4, kOver2MiB) + TrackFrame(4, "11")), 11},
        {"picture-9kb-first-v2.2", V2Song(2, PictureFrame(2, 9000) + TrackFrame(2, "10")), 10},
        {"extended-header-v2.3", Id3v2Tag(3, v3Extended + TrackFrame(3, "4"), 0x40) + kAudio, 4},
        {"extended-header-v2.4", Id3v2Tag(4, v4Extended + TrackFrame(4, "6"), 0x40) + kAudio, 6},
        {"extended-header-past-the-tag", Id3v2Tag(3, BigEndian(900, 4) + TrackFrame(3, "4"), 0x40) + kAudio, 0},
        {"unsynchronised-v2.3",
         Id3v2Tag(3, Unsynchronised(Frame(3, "PRIV", kFalseSyncs) + TrackFrame(3, "9")), 0x80) + kAudio, 9},
        {"unsynchronised-v2.2",
         Id3v2Tag(2, Unsynchronised(Frame(2, "UFI", kFalseSyncs) + TrackFrame(2, "5")), 0x80) + kAudio, 5},
        {"unsynchronised-v2.4",
         Id3v2Tag(4,
                  Frame(4, "PRIV", Unsynchronised(kFalseSyncs), 0x02) +
                      Frame(4, "TRCK", Unsynchronised(TextBody(1, Utf16("10", true, true))), 0x02),
                  0x80) +
             kAudio,
         10},
        {"footer-v2.4", footer + kAudio, 6},
        {"grouped-frame-v2.3", V2Song(3, Frame(3, "TRCK", kGroup + TextBody(0, "7"), 0x20)), 7},
        {"data-length-v2.4", V2Song(4, Frame(4, "TRCK", Syncsafe(2) + TextBody(0, "7"), 0x01)), 7},
        {"grouped-data-length-v2.4", V2Song(4, Frame(4, "TRCK", kGroup + Syncsafe(2) + TextBody(0, "7"), 0x41)), 7},
        {"compressed-frame-v2.3", V2Song(3, Frame(3, "TRCK", BigEndian(2, 4) + "x\x9c", 0x80)), 0},
        {"encrypted-frame-v2.4", V2Song(4, Frame(4, "TRCK", kMethod + TextBody(0, "7"), 0x04)), 0},
        {"compressed-tag-v2.2", V2Song(2, TrackFrame(2, "3"), 0x40), 0},
    };
}

// Damage that hides where the next frame starts gives 0, even when a good track frame follows. A
// tag that merely claims more than the file holds still gives its track, provided that frame is
// complete. The two-byte file has 7 as its last-but-one byte, yet 0 is expected because no tag
// vouches for it.
std::vector<TagLayout> BrokenLayouts() {
    // The body is really 6 bytes long, so the stated 100000 reaches far past the tag's end.
    const std::string bigTitle = Frame(3, "TIT2", TextBody(0, "title"), 0, 100000);
    std::string notSyncsafe = V2Song(3, TrackFrame(3, "4"));
    notSyncsafe[9] = '\x80';
    std::string version5 = V2Song(3, TrackFrame(3, "4"));
    // Offset 3 is the major version, and the frames behind it stay valid 2.3 ones, so only the
    // version can cause the expected 0.
    version5[3] = 5;
    // A size of 130 written as a plain number, as some taggers write 2.4 frames:
    // its last byte has the high bit set, so it cannot be a syncsafe size.
    const std::string plainSizeFrame = std::string("TIT3\0\0\0\x82\0\0", 10) + TextBody(0, std::string(129, 'x'));
    // The frame claims 5000 bytes but has 2. The rows using it state a tag of 1000000 bytes, so
    // the file's end is what cuts the frame short; 2000 bytes of audio after it are still too few.
    const std::string trackAtTheEnd = Title(3) + Frame(3, "TRCK", TextBody(0, "7"), 0, 5000);
    return {
        {"frame-size-past-the-tag", Id3v2Tag(3, bigTitle + TrackFrame(3, "4")) + kAudio, 0},
        {"track-frame-size-past-the-tag", Id3v2Tag(3, Title(3) + Frame(3, "TRCK", TextBody(0, "4"), 0, 900)) + kAudio,
         0},
        // The tag's end, past 2 MiB, cuts the track frame short, though the file goes on.
        {"track-frame-past-a-tag-over-2mib",
         Id3v2Tag(3, PictureFrame(3, kOver2MiB) + Frame(3, "TRCK", TextBody(0, "4"), 0, 300)) + kAudio, 0},
        {"tag-size-past-the-file", Id3v2Tag(3, Title(3) + TrackFrame(3, "12"), 0, 0, 1000000) + kAudio, 12},
        {"track-frame-past-the-file", Id3v2Tag(3, trackAtTheEnd, 0, 0, 1000000), 0},
        // A download cut off inside the picture: the walk skips past the file's end.
        {"picture-past-the-file", V2Song(3, PictureFrame(3, 9000) + TrackFrame(3, "4")).substr(0, 6000), 0},
        // The file ends inside the track frame, though more than its text follows.
        {"track-frame-past-the-file-with-bytes-after", Id3v2Tag(3, trackAtTheEnd, 0, 0, 1000000) + Audio(2000), 0},
        {"v2.4-frame-size-as-plain-number", V2Song(4, plainSizeFrame + TrackFrame(4, "4")), 4},
        {"tag-size-not-syncsafe", notSyncsafe, 0},
        {"version-5", version5, 0},
        {"padding-before-track", Id3v2Tag(3, Title(3) + std::string(20, '\0') + TrackFrame(3, "4")) + kAudio, 0},
        {"zero-size-frame", V2Song(3, Frame(3, "TIT3", "") + TrackFrame(3, "4")), 0},
        {"lower-case-frame-id", V2Song(3, Frame(3, "tit3", TextBody(0, "x")) + TrackFrame(3, "4")), 0},
        {"header-only", Id3v2Tag(3, ""), 0},
        {"one-byte", "x", std::nullopt},
        {"zero-bytes", "", std::nullopt},
        {"two-bytes", "\x07z", 0},
        {"no-tag", kAudio, 0},
    };
}

}  // namespace

// Names have to stay unique across all groups and valid as file names, since the corpus writer
// would overwrite the earlier of two equal ones.
std::vector<TagLayout> TagLayouts() {
    std::vector<TagLayout> all;
    // Each group is built afresh by its call and lives until its inner loop ends, so its rows can
    // be moved out instead of copying songs of over 2 MiB.
    for (auto part : {Id3v1Layouts, BothTagLayouts, VersionAndEncodingLayouts, TextLayouts, StructureLayouts, BrokenLayouts})
        for (TagLayout& layout : part()) all.push_back(std::move(layout));
    return all;
}
