/*
 * Builds throwaway folders and song files for tests and reads back what a tested program left in
 * them. The constructor claims a randomly named folder under the system's temporary directory, and
 * the destructor deletes it. WriteFile, MakeDir and the query functions take UTF-8 strings and
 * convert them through Utf8Path. SongBytes only builds bytes in memory, which WriteFile can then
 * store.
 */
#include "support/TempDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// Going through u8string marks the bytes as UTF-8 instead of the platform's narrow encoding.
fs::path Utf8Path(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string Utf8String(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TempDir::TempDir() {
    // A fresh name that nothing else holds: create_directory fails for a name that exists.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path = fs::temp_directory_path() / ("trackloom-test-" + std::to_string(random() % 1000000000));
        std::error_code ec;
        // False means either a taken name or an error, so both lead to another try until the
        // attempts run out.
        if (fs::create_directory(path, ec)) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
            // The trailing slash lets operator/ join by plain concatenation.
            m_path = Utf8String(path) + "/";
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restore rights a test may have taken away, so everything can go.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& bytes) const {
    const fs::path path = Utf8Path(m_path) / Utf8Path(relative);
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return Utf8String(path);
}

std::string TempDir::MakeDir(const std::string& relative) const {
    const fs::path path = Utf8Path(m_path) / Utf8Path(relative);
    fs::create_directories(path);
    return Utf8String(path);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(Utf8Path(path), ec));
}

int EntriesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Utf8Path(folder))) ++count;
    return count;
}

std::vector<std::string> SortedNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Utf8Path(folder))) names.push_back(Utf8String(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::string SongBytes(int track, size_t size) {
    std::string bytes(size, 'x');
    // With size 128 and track 7, "TAG" fills bytes 0 to 2, byte 125 is zero, byte 126 is 7 and
    // byte 127 stays 'x'.
    if (size >= 128) {
        bytes.replace(size - 128, 3, "TAG");
        bytes[size - 3] = '\0';  // the comment's end, which makes it a 1.1 tag with a track
    }
    if (size >= 2) bytes[size - 2] = static_cast<char>(track);
    return bytes;
}
