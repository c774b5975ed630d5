#pragma once
// Text-mode files: CR LF line ends on disk, CR LF and LF alike when reading.
// Opening a folder as a file fails, as it does on Windows (BoundedWaitFile.hpp
// opens the files that are read).

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// The one length limit on a line read: a longer one stops the read instead of
// taking all memory (a file without line ends, a device that never ends).
inline constexpr size_t kMaxTextLine = size_t{256} << 20;

enum class LineRead { Line, End, TooLong, Error };

// Reads a stream line by line, so a file of any size costs no more memory than
// its longest line. Only a real line end (LF or CR LF) is removed; a last line
// without one keeps all its characters. A line's text ends at its first NUL byte
// (the rest of that line is passed over), so a hidden NUL never changes a name.
// A UTF-8 byte-order mark at the start of the stream (Notepad writes one) is no
// part of the text.
class TextLineReader {
public:
    explicit TextLineReader(std::istream& in, size_t maxLine = kMaxTextLine);

    // Line: `line` shows the next line, valid until the next call. End: nothing
    // more could be read. TooLong: a line exceeds the limit; reading should stop.
    // Error: the stream failed to read (a disk or share that returns an error).
    LineRead Next(std::string_view& line);

private:
    bool Fill();

    std::istream& m_in;
    size_t m_maxLine;
    std::vector<char> m_block;
    std::string m_long;  // a line that runs across blocks
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_failed = false;
    bool m_atStart = true;
};

// A regular file opened for writing, created or emptied at once; every error is
// returned. The open never blocks: a FIFO or a device is refused. A write beyond
// the file-size limit is an error, not the end of the program.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    bool Close();
    // The last Open failed for want of permission: a folder or a file this user
    // may not write, a read-only file system or volume, a link the system won't
    // follow or a link in a shared folder that is not followed. Other failures
    // (a missing folder, a full disk) are not.
    bool PermissionRefused() const { return m_permissionRefused; }

private:
    int m_fd = -1;
    bool m_permissionRefused = false;
};

// Past the file-size limit a write fails and is reported, instead of the
// system's signal ending the program. Idempotent; the writers call it too.
void TreatFileSizeLimitAsError();

enum class SaveResult { Ok, OpenFailed, WriteFailed };

// Writes `bytes` to a new file beside `path` and puts it in the place of `path`
// only once it is complete, so the previous file survives any failure. Where
// the system can, the new file has no name until then (a killed program leaves
// nothing behind); elsewhere it is a temporary file removed on every way out.
// A link is followed only as the system follows it for this user; the file it
// leads to is replaced and the link stays. The replacement keeps the old file's
// owner, group and mode.
// OpenFailed, and nothing changed: the target exists but its user may not write
// it, it is not a regular file, the system won't follow the link to it, or its
// folder takes no new file and the target does not exist. Where no replacement
// can be made (the folder takes no new file, or the user may not give the new
// file the old one's owner and group) a writable target is written in place,
// its new length reserved first: a full disk is WriteFailed with the old file
// unchanged.
SaveResult SaveFileSafely(const std::string& path, std::string_view bytes);
