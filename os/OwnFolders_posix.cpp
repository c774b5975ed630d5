// The POSIX side of the program's own folders: the home and the XDG folders,
// /proc/self/exe, mkdir and symlink.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "os/OwnFolders.hpp"

namespace {

// An absolute path without the separators at its end (but for the root itself).
std::optional<std::string> AbsolutePath(const char* value) {
    if (!value || value[0] != '/') return std::nullopt;
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A relative value is ignored, as the XDG rules say: it would name a folder
// under whatever the current folder happens to be.
std::optional<std::string> AbsoluteVariable(const char* name) { return AbsolutePath(std::getenv(name)); }

// The home the user database gives this user, when it is absolute.
std::optional<std::string> HomeOfUserDatabase() {
    std::vector<char> buf(4096);
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found);
        if (error == ERANGE && buf.size() < (size_t{1} << 20)) {
            buf.resize(buf.size() * 2);
            continue;
        }
        if (error != 0 || !found) return std::nullopt;
        return AbsolutePath(found->pw_dir);
    }
}

// `folder` under the home, "/x" rather than "//x" for a home that is the root.
std::optional<std::string> UnderHome(const char* folder) {
    const std::optional<std::string> home = UserHome();
    if (!home) return std::nullopt;
    return (*home == "/" ? std::string() : *home) + folder;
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

std::optional<std::string> UserHome() {
    if (auto home = AbsoluteVariable("HOME")) return home;
    return HomeOfUserDatabase();
}

std::optional<std::string> OwnDataFolder() {
    std::optional<std::string> data = AbsoluteVariable("XDG_DATA_HOME");
    if (!data) data = UnderHome("/.local/share");
    if (!data) return std::nullopt;
    return (*data == "/" ? std::string() : *data) + "/trackloom/";
}

std::optional<std::string> UserConfigFolder() {
    if (auto config = AbsoluteVariable("XDG_CONFIG_HOME")) return config;
    return UnderHome("/.config");
}

bool PlayersRunThroughTheBridge() { return true; }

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
