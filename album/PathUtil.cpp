#include "album/PathUtil.hpp"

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

// Two scans of memchr: find_first_of would call it once for every byte.
bool HasLineBreak(std::string_view name) {
    return !name.empty() && (std::memchr(name.data(), '\n', name.size()) || std::memchr(name.data(), '\r', name.size()));
}
