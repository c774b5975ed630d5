// The rule for links in shared sticky folders, as the program applies it itself:
// whatever the machine's fs.protected_symlinks, another user's link in a folder
// that everyone may write and that is sticky is not followed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/SharedLinks.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace {

constexpr uid_t kOwner = 64201;     // owns the shared folder
constexpr uid_t kPlanter = 64202;   // leaves a link there
constexpr uid_t kFollower = 64203;  // saves through it

struct LinkCase {
    const char* what;
    mode_t folderMode;
    uid_t linkOwner;
    uid_t follower;
    bool followed;
};

TEST(SharedLinksTest, AnotherUsersLinkInAStickyWorldWritableFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder and a link to other users needs root";
    const LinkCase cases[] = {
        {"another user's link, sticky and world-writable", 01777, kPlanter, kFollower, false},
        {"the follower's own link", 01777, kFollower, kFollower, true},
        {"the folder owner's link", 01777, kOwner, kFollower, true},
        {"root follows another user's link too", 01777, kPlanter, 0, false},
        {"world-writable, not sticky", 0777, kPlanter, kFollower, true},
        {"sticky, writable by its group only", 01775, kPlanter, kFollower, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        const std::string target = dir.WriteFile("victim.txt", "victim");
        const std::string shared = dir.MakeDir("shared");
        ASSERT_EQ(chown(shared.c_str(), kOwner, kOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/sel.cfg";
        const std::string folderLink = shared + "/music";
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        ASSERT_EQ(symlink(dir.Path().c_str(), folderLink.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(lchown(folderLink.c_str(), c.linkOwner, c.linkOwner), 0);
        const Identity follower{c.follower, c.follower, {}};
        // The link as the file, and as a folder on the way to one.
        EXPECT_TRUE(RunAs(follower, [&] { return LinksOnPathMayBeFollowed(link) == c.followed; }));
        EXPECT_TRUE(RunAs(follower, [&] { return LinksOnPathMayBeFollowed(folderLink + "/victim.txt") == c.followed; }));
        // A plain file in the same folder is no link.
        EXPECT_TRUE(RunAs(follower, [&] { return LinksOnPathMayBeFollowed(shared + "/new.cfg"); }));
    }
}

}  // namespace
