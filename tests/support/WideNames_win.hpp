#pragma once
// Names that the ANSI calls and best-fit conversions lose or turn into other
// names: CJK, an emoji, letters that code page 1252 maps to plain "a" and "O",
// and a folder deep enough that its paths pass 300 characters.

#include <string>
#include <vector>

inline const std::string kCjkFolder = "\xE6\x97\xA5\xE6\x9C\xAC\\\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x90\xE3\x83\xA0";  // 日本\アルバム
inline const std::string kCjkSong = "\xE6\x9B\xB2.mp3";                  // 曲.mp3
inline const std::string kEmojiSong = "\xF0\x9F\x8E\xB8 riff.mp3";       // 🎸 riff.mp3
inline const std::string kMacronSong = "\xC4\x81.mp3";                   // ā.mp3, best fit "a.mp3"
inline const std::string kOsakaSong = "\xC5\x8Csaka.mp3";                // Ōsaka.mp3, best fit "Osaka.mp3"
inline const std::string kCafeSong = "caf\xC3\xA9.mp3";                  // café.mp3, in code page 1252
inline const std::string kPlainSong = "a.mp3";

// A relative folder of three parts, each well below a file system's part limit,
// that takes any path under a temporary folder past 300 characters.
inline std::string LongFolder() {
    return std::string(110, 'L') + "\\" + std::string(110, 'M') + "\\" + "\xE6\x97\xA5 " + std::string(90, 'N');
}

inline std::vector<std::string> SongsBesideEachOther() {
    return {kPlainSong, kMacronSong, kOsakaSong, kCafeSong, kCjkSong, kEmojiSong};
}
