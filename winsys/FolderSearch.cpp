#include "winsys/FolderSearch.hpp"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace {

unsigned char UpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The entry's type from the listing itself; a link or an unknown type asks the file system.
bool IsFolder(const dirent& e, const std::string& path) {
    if (e.d_type == DT_DIR) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool ListingOrderLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = UpperAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = UpperAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names equal but for case: a fixed order all the same
}

std::optional<std::vector<FindEntry>> FindFiles(const std::string& pattern) {
    // On POSIX only "/" separates; the pattern's last part holds no separator.
    const size_t cut = pattern.rfind('/');
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    const std::string namePattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return std::nullopt;

    std::vector<FindEntry> entries;
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        entries.push_back(FindEntry{name, IsFolder(*e, folder + name)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return ListingOrderLess(a.name, b.name); });
    return entries;
}
