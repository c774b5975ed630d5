#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <string>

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

std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// How many entries a folder holds.
int EntriesIn(const std::string& folder);

// A song file of `size` bytes whose last-but-one byte is `track` (an ID3v1.1 tag).
std::string SongBytes(int track, size_t size = 128);
