#pragma once
// Text-mode files: CR LF line ends on disk, CR LF and LF alike when reading.
// Opening a folder as a file fails, as it does on Windows.

#include <fstream>
#include <string>
#include <string_view>

// Reads one whole line of any length and removes only a real line end (LF or
// CR LF). Returns false when nothing at all could be read.
bool ReadTextLine(std::istream& in, std::string& line);

// The same on text in memory: takes the next line off the front of `rest`.
bool NextTextLine(std::string_view& rest, std::string_view& line);

// Everything left in the stream.
std::string ReadAllText(std::istream& in);

bool IsFolderPath(const std::string& path);

// Opens a regular file for reading; fails for a folder or a pipe.
bool OpenInputFile(std::ifstream& in, const std::string& path, std::ios::openmode mode = std::ios::in);

// A file opened for writing, created or emptied at once; every error is returned.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    bool Close();

private:
    int m_fd = -1;
};

enum class SaveResult { Ok, OpenFailed, WriteFailed };

// Writes `bytes` to a temporary file beside `path` and renames it over `path`
// only once it is complete, so the previous file survives any failure.
SaveResult SaveFileSafely(const std::string& path, std::string_view bytes);
