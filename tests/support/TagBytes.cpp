/*
 * Assembles ID3 tags from strings of raw bytes, from single numbers up to whole tags. Frame bodies
 * go into Frame, and frames joined together go into Id3v2Tag. Stated sizes can be made to disagree
 * with the real ones, which gives broken tags on purpose.
 */
#include "support/TagBytes.hpp"

std::string Syncsafe(std::uint32_t value) {
    std::string out(4, '\0');
    // Fills from the last byte back: 600 is 4 * 128 + 88, so it becomes 00 00 04 58. Bits above
    // the lowest 28 are dropped.
    for (int i = 3; i >= 0; --i, value >>= 7) out[static_cast<std::size_t>(i)] = static_cast<char>(value & 0x7F);
    return out;
}

std::string BigEndian(std::uint32_t value, std::size_t bytes) {
    std::string out(bytes, '\0');
    for (std::size_t i = bytes; i-- > 0; value >>= 8) out[i] = static_cast<char>(value & 0xFF);
    return out;
}

std::string Frame(int version, const std::string& id, const std::string& body, unsigned char formatFlags,
                  long long size) {
    // Any negative size means the real one, so 0 can still be stated.
    const auto stated = static_cast<std::uint32_t>(size >= 0 ? size : static_cast<long long>(body.size()));
    if (version == 2) return id + BigEndian(stated, 3) + body;
    const std::string sizeBytes = version == 3 ? BigEndian(stated, 4) : Syncsafe(stated);
    return id + sizeBytes + std::string(1, '\0') + std::string(1, static_cast<char>(formatFlags)) + body;
}

std::string TextBody(unsigned char encoding, const std::string& encoded) {
    return std::string(1, static_cast<char>(encoding)) + encoded;
}

std::string Utf16(const std::string& ascii, bool littleEndian, bool withMark) {
    std::string out;
    if (withMark) out += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        if (littleEndian) {
            out += c;
            out += '\0';
        } else {
            out += '\0';
            out += c;
        }
    }
    return out;
}

std::string TrackFrame(int version, const std::string& text) {
    return Frame(version, version == 2 ? "TRK" : "TRCK", TextBody(0, text));
}

std::string PictureFrame(int version, std::size_t pictureBytes) {
    // The explicit lengths keep the zero bytes, at which a plain literal would end. These 6 or 14
    // bytes come on top of pictureBytes.
    std::string body = version == 2 ? std::string("\0JPG\x03\0", 6) : std::string("\0image/jpeg\0\x03\0", 14);
    for (std::size_t i = 0; i < pictureBytes; ++i)
        body += static_cast<char>(i % 5 == 0 ? 0xFF : (i * 37) % 256);
    return Frame(version, version == 2 ? "PIC" : "APIC", body);
}

std::string Id3v2Tag(int version, const std::string& body, unsigned char flags, std::size_t padding, long long size) {
    const auto stated = static_cast<std::uint32_t>(size >= 0 ? size : static_cast<long long>(body.size() + padding));
    return std::string("ID3") + static_cast<char>(version) + '\0' + static_cast<char>(flags) + Syncsafe(stated) +
           body + std::string(padding, '\0');
}

std::string Unsynchronised(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        const bool ff = static_cast<unsigned char>(bytes[i]) == 0xFF;
        // Tests the next input byte, not the output, so FF FF FB becomes FF 00 FF 00 FB.
        if (ff && (i + 1 == bytes.size() || static_cast<unsigned char>(bytes[i + 1]) >= 0xE0 || bytes[i + 1] == '\0'))
            out += '\0';
    }
    return out;
}

std::string Id3v1Tag(unsigned char byte125, unsigned char byte126) {
    std::string tag = "TAG";
    // 3 + 30 + 30 + 30 + 4 + 28 is 125, which puts the next two bytes at offsets 125 and 126.
    tag += std::string(30, 'T') + std::string(30, 'A') + std::string(30, 'L') + "1999" + std::string(28, 'c');
    tag += static_cast<char>(byte125);
    tag += static_cast<char>(byte126);
    tag += '\x0C';  // the genre
    return tag;
}

std::string Audio(std::size_t size, unsigned char lastButOne) {
    std::string audio = "\xFF\xFB\x90\x64";
    for (std::size_t i = audio.size(); i < size; ++i) audio += static_cast<char>(0x55 + i % 3);
    // Cuts the four sync bytes when size is below 4.
    audio.resize(size);
    if (size >= 2) audio[size - 2] = static_cast<char>(lastButOne);
    return audio;
}
