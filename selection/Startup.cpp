#include "selection/Startup.hpp"

#include <fstream>
#include <string_view>

#include "os/CodePage.hpp"
#include "os/MessageText.hpp"
#include "os/Separator.hpp"
#include "os/TextFile.hpp"

namespace {

// The command-line file's first line names a music folder to scan.
StartupWork FolderOfStartupFile(const std::string& startupFile, MessageSink& messages) {
    std::ifstream in;
    if (!OpenInputFile(in, startupFile, std::ios::in | std::ios::binary)) {
        messages.Show(FormatMessageText("Can't open %s for read", startupFile));
        return {};
    }
    TextLineReader lines(in);
    std::string_view line;
    const bool read = lines.Next(line) == LineRead::Line;
    std::string converted;  // a file of another program, in the system code page
    const std::string folder(StoredLineAsText(line, converted));
    in.close();
    if (!read) {
        messages.Show(FormatMessageText("Can't read %s correctly", startupFile));
        return {};
    }
    return {StartupWork::ScanFolder, folder + kSeparator + "-"};
}

}  // namespace

StartupWork DecideStartupWork(const std::string& startupFile, const std::string& lastConfig, MessageSink& messages) {
    if (!startupFile.empty()) return FolderOfStartupFile(startupFile, messages);
    if (lastConfig.empty() || lastConfig[0] != '#') return {StartupWork::LoadSelections, lastConfig};
    return {};
}
