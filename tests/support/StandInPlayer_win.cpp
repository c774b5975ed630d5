// A stand-in Windows music player for the test under Wine: records the command
// line it was given, exactly as GetCommandLineA has it, and a copy of the
// playlist it names, beside itself (or in the folder TRACKLOOM_RECORDS names,
// for a player in a folder nobody may write), then exits.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    std::string self(MAX_PATH, '\0');
    self.resize(GetModuleFileNameA(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::string folder = self.substr(0, self.find_last_of("\\/") + 1);
    std::string records(MAX_PATH, '\0');
    records.resize(GetEnvironmentVariableA("TRACKLOOM_RECORDS", records.data(), static_cast<DWORD>(records.size())));
    if (!records.empty() && records.size() < MAX_PATH) folder = records + "\\";
    std::ofstream(folder + "cmdline.txt", std::ios::binary) << GetCommandLineA();
    if (argc > 1) {
        std::ifstream playlist(argv[argc - 1], std::ios::binary);
        std::ofstream(folder + "playlist-seen.m3u", std::ios::binary)
            << std::string((std::istreambuf_iterator<char>(playlist)), std::istreambuf_iterator<char>());
    }
    return 0;
}
