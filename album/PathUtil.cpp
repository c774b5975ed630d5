#include "album/PathUtil.hpp"

#include <cstdint>
#include <cstring>

std::string FolderOfPath(std::string_view path) {
    for (size_t i = path.size(); i-- > 0;)
        if (IsSeparator(path[i])) return std::string(path.substr(0, i));
    return std::string(path);
}

std::string FolderToOpen(std::string_view folder) {
    std::string open(folder);
    const bool bareDrive = open.size() == 2 && open[1] == ':';
    if (open.empty() || bareDrive) open += kSeparator;
    return open;
}

std::string DropLastCharacter(std::string_view path) {
    if (path.empty()) return {};
    return std::string(path.substr(0, path.size() - 1));
}

std::string NamePartOfPath(std::string_view path) {
    std::string text(path);
    int separatorsMet = 0;
    for (size_t i = text.size(); i-- > 0;) {
        if (!IsSeparator(text[i])) continue;
        ++separatorsMet;
        if (separatorsMet == 1) {
            text.resize(i);
        } else if (separatorsMet == 2) {
            text[i] = '_';
        } else {
            return text.substr(i + 1);
        }
    }
    return text;
}

bool IsSongFileName(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".mp3";
}

namespace {

// Whether any byte of `word` is `byte`: the classic test for a zero byte, exact.
bool WordHoldsByte(std::uint64_t word, unsigned char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kTops) != 0;
}

}  // namespace

// Eight bytes at a time, without a call: a save or a launch asks this of every
// song, and most names are short.
bool HasLineBreak(std::string_view name) {
    size_t at = 0;
    for (std::uint64_t word; at + sizeof word <= name.size(); at += sizeof word) {
        std::memcpy(&word, name.data() + at, sizeof word);
        if (WordHoldsByte(word, '\n') || WordHoldsByte(word, '\r')) return true;
    }
    for (; at < name.size(); ++at)
        if (name[at] == '\n' || name[at] == '\r') return true;
    return false;
}
