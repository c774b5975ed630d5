// The POSIX side of starting a player: posix_spawn in a session of its own.

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "os/OwnFolders.hpp"
#include "os/Process.hpp"

extern char** environ;

bool StartDetached(const std::string& program, const std::vector<std::string>& args, const std::string&) {
    const std::string path = ResolveProgramPath(program);
    if (!IsRunnableFile(path)) return false;

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session, and the default action for SIGXFSZ, which we ignore ourselves.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
    // The player gets standard input, output and error, not our window-system connection.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // glibc reports a failed exec of the child as the result of posix_spawn.
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0;
}

void ExitProcessNow() { _exit(0); }

std::string CurrentFolder() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    const std::string folder = CurrentFolder();
    if (folder.empty()) return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}
