#pragma once
// ID3 tags as bytes, built by hand for tests: each piece as the tag formats lay it out.

#include <cstddef>
#include <cstdint>
#include <string>

// Four bytes of seven bits each, high bit first.
std::string Syncsafe(std::uint32_t value);
std::string BigEndian(std::uint32_t value, std::size_t bytes);

// One frame: its header (a 3-byte id and size in 2.2, 4-byte id, size and two flag
// bytes in 2.3, with a syncsafe size in 2.4) and `body`. `size` overrides the
// size the header states.
std::string Frame(int version, const std::string& id, const std::string& body, unsigned char formatFlags = 0,
                  long long size = -1);
// A text frame body: the encoding byte and the text, already encoded.
std::string TextBody(unsigned char encoding, const std::string& encoded);
// ASCII text as UTF-16: with a byte-order mark (little or big endian) or without.
std::string Utf16(const std::string& ascii, bool littleEndian, bool withMark);
// The track frame of `version` (TRK or TRCK) with an ISO-8859-1 text.
std::string TrackFrame(int version, const std::string& text);
// A picture frame whose body is `pictureBytes` long (with a 0xFF in every few bytes, as image data has).
std::string PictureFrame(int version, std::size_t pictureBytes);

// The tag: header ("ID3", version, revision 0, flags, syncsafe size) and `body`,
// followed by `padding` zero bytes. `size` overrides the size the header states.
std::string Id3v2Tag(int version, const std::string& body, unsigned char flags = 0, std::size_t padding = 0,
                     long long size = -1);
// Inserts a zero after every 0xFF that is followed by 0xE0 or more or by 0 (and
// after a last 0xFF), as unsynchronisation does.
std::string Unsynchronised(const std::string& bytes);

// The last 128 bytes of a song: "TAG", title, artist, album, year, a comment of
// 28 bytes, then byte 125 and byte 126.
std::string Id3v1Tag(unsigned char byte125, unsigned char byte126);
// Bytes that stand for audio: a frame sync, then filler; its last-but-one byte is `lastButOne`.
std::string Audio(std::size_t size, unsigned char lastButOne = 170);
