#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending in "/".
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + relative; }

    // Creates the file (and its folders) with the given bytes; returns its path.
    std::string WriteFile(const std::string& relative, const std::string& bytes = "") const;
    std::string MakeDir(const std::string& relative) const;

private:
    std::string m_path;
};

// Paths in tests are program text (UTF-8, any bytes on POSIX); these convert to
// and from the library's paths (which on Windows would take the ANSI code page).
std::filesystem::path Utf8Path(const std::string& path);
std::string Utf8String(const std::filesystem::path& path);

std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// How many entries a folder holds.
int EntriesIn(const std::string& folder);
// The names of a folder's entries, sorted byte by byte.
std::vector<std::string> SortedNames(const std::string& folder);

// A song file of `size` bytes whose last-but-one byte is `track`: from 128 bytes
// on an ID3v1.1 tag with that track, below only the byte.
std::string SongBytes(int track, size_t size = 128);
