#include "selection/Startup.hpp"

#include <istream>
#include <new>
#include <string_view>

#include "os/CodePage.hpp"
#include "os/MessageText.hpp"
#include "os/Process.hpp"
#include "os/Separator.hpp"
#include "os/TextFile.hpp"

namespace {

// The first line of the command-line file, read as text; false when it can't be
// read (nothing in it, a failed read, memory that ran out).
bool ReadFirstLine(std::istream& in, std::string& folder) {
    try {
        TextLineReader lines(in);
        std::string_view line;
        if (lines.Next(line) != LineRead::Line) return false;
        std::string converted;  // a file of another program, in the system code page
        folder = std::string(StoredLineAsText(line, converted));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The command-line file's first line names a music folder to scan.
StartupWork FolderOfStartupFile(const std::string& startupFile, MessageSink& messages,
                                std::chrono::milliseconds patience) {
    bool read = false;
    std::string folder;
    {
        BoundedWaitFile file(patience);
        const FileOpen opened = file.Open(startupFile);
        if (opened == FileOpen::CannotOpen) {
            messages.Show(FormatMessageText("Can't open %s for read", startupFile));
            return {};
        }
        std::istream in(&file);
        read = opened == FileOpen::Opened && ReadFirstLine(in, folder);
    }
    if (!read) {
        messages.Show(FormatMessageText("Can't read %s correctly", startupFile));
        return {};
    }
    // A relative folder would give relative playlist entries, which players resolve
    // against the playlist's own folder: it is taken from where the program started.
    return {StartupWork::ScanFolder, AbsolutePath(folder) + kSeparator + "-"};
}

}  // namespace

StartupWork DecideStartupWork(const std::string& startupFile, const std::string& lastConfig, MessageSink& messages,
                              std::chrono::milliseconds patience) {
    if (!startupFile.empty()) return FolderOfStartupFile(startupFile, messages, patience);
    if (lastConfig.empty() || lastConfig[0] != '#') return {StartupWork::LoadSelections, lastConfig};
    return {};
}
