// The POSIX side of the program's own folders: the XDG data folder, /proc/self/exe,
// mkdir and symlink.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "os/OwnFolders.hpp"

namespace {

std::optional<std::string> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;  // a relative value is ignored, as the XDG rules say
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The link's stored text, any length; nothing when `path` is no link.
std::optional<std::string> ReadLink(const std::string& path) {
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return std::nullopt;
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::string> UserDataFolder() {
    if (auto data = AbsoluteVariable("XDG_DATA_HOME")) return data;
    auto home = AbsoluteVariable("HOME");
    if (!home) return std::nullopt;
    return (*home == "/" ? std::string() : *home) + "/.local/share";
}

std::optional<std::string> ExecutablePath() { return ReadLink("/proc/self/exe"); }

bool IsRunnableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool MakeFolderPath(const std::string& folder) {
    if (folder.empty()) return false;
    // Each prefix ending before a separator, then the whole path.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string prefix = folder.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    return IsFolder(folder);
}

PathKind InspectPath(const std::string& path, std::string* target) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    if (!S_ISLNK(st.st_mode)) return PathKind::Other;
    const std::optional<std::string> stored = ReadLink(path);
    if (!stored) return PathKind::Other;
    if (target) *target = *stored;
    struct stat followed {};
    const bool leadsNowhere = stat(path.c_str(), &followed) != 0 && errno == ENOENT;
    return leadsNowhere ? PathKind::LinkLeadingNowhere : PathKind::LinkTo;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
    return symlink(target.c_str(), link.c_str()) == 0;
}

bool RemoveSymbolicLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && unlink(path.c_str()) == 0;
}
