// A stand-in music player for tests: records its whole argument vector, one
// argument a line, the file descriptors it inherited, whether SIGXFSZ came
// ignored, whether it leads a session of its own, and a copy of the playlist it was given, then exits.
// Copied into a folder as mmjb.exe or wmplayer.exe; the record goes beside it, argv.txt last.

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string InheritedDescriptors() {
    std::string fds;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return fds;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.' || std::stoi(e->d_name) == dirfd(dir)) continue;
        fds += std::string(e->d_name) + " ";
    }
    closedir(dir);
    return fds;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string inherited = InheritedDescriptors();
    // argv[0] may be a bare name, so the folder comes from the executable itself.
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    const std::string self = n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    std::ofstream(folder + "fds.txt", std::ios::binary) << inherited;
    struct sigaction fileSize {};
    sigaction(SIGXFSZ, nullptr, &fileSize);
    std::ofstream(folder + "sigxfsz.txt", std::ios::binary) << (fileSize.sa_handler == SIG_IGN ? "ignored" : "default");
    std::ofstream(folder + "session.txt", std::ios::binary) << (getsid(0) == getpid() ? "own" : "shared");
    if (argc > 0) {
        std::ifstream playlist(argv[argc - 1], std::ios::binary);
        std::ofstream copy(folder + "playlist-seen.m3u", std::ios::binary);
        copy << std::string((std::istreambuf_iterator<char>(playlist)), std::istreambuf_iterator<char>());
    }
    // The argument vector comes last and whole: written under another name, then given its
    // own, so a test that finds argv.txt finds every record complete.
    {
        std::ofstream record(folder + "argv.part", std::ios::binary);
        for (int i = 0; i < argc; ++i) record << argv[i] << '\n';
    }
    std::rename((folder + "argv.part").c_str(), (folder + "argv.txt").c_str());
    return 0;
}
