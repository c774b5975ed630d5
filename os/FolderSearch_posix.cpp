// The POSIX side of the folder search: readdir, then our own order.

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <memory>

#include "os/FolderSearch.hpp"

namespace {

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

// Hidden by convention, companions ("._") among them.
bool IsHiddenOrCompanionName(const std::string& name) { return !name.empty() && name[0] == '.'; }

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
        if (IsHiddenOrCompanionName(name)) continue;  // "." and ".." too
        if (fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        entries.push_back(FindEntry{name, IsFolder(*e, folder + name)});
    }
    SortInListingOrder(entries);
    return entries;
}
