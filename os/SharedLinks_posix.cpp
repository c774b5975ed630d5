#include "os/SharedLinks.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel's rule for a link: in a folder that everyone may write and that is
// sticky, only the link's owner follows it, unless the folder's owner made it.
bool MayFollowLink(const struct stat& folder, const struct stat& link, uid_t user) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == user || link.st_uid == folder.st_uid;
}

// The folder that holds the entry `prefix` names.
std::string HolderOf(const std::string& prefix) {
    const size_t slash = prefix.rfind('/');
    return slash == std::string::npos ? std::string(".") : prefix.substr(0, slash + 1);
}

}  // namespace

bool LinksOnPathMayBeFollowed(const std::string& path) {
    const uid_t user = geteuid();
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // Each component in turn: "/tmp", "/tmp/shared", "/tmp/shared/sel.cfg".
        const std::string prefix = path.substr(0, end);
        struct stat entry {};
        if (!prefix.empty() && prefix.back() != '/' && lstat(prefix.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
            struct stat folder {};
            if (stat(HolderOf(prefix).c_str(), &folder) != 0 || !MayFollowLink(folder, entry, user)) return false;
        }
        if (end == std::string::npos) return true;
    }
}
