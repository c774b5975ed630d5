// Paths made absolute against the current folder, as POSIX names them.

#include <gtest/gtest.h>

#include <filesystem>

#include "os/Process.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(AbsolutePathTest, RelativePathsTakeTheCurrentFolderAndOthersStayAsTheyAre) {
    TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string here = CurrentFolder();
    const std::pair<std::string, std::string> cases[] = {
        {"Music", here + "/Music"},
        {"./Music/", here + "/./Music/"},  // the user's text kept, only completed
        {"../Music", here + "/../Music"},
        {"Mus\\ic", here + "/Mus\\ic"},  // a backslash is part of a Linux name
        {"/music/Album", "/music/Album"},
        {"//music", "//music"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(AbsolutePath(path), expected) << path;
    std::filesystem::current_path(old);
}

}  // namespace
