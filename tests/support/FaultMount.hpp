#pragma once
// A folder shown through faultfs (FaultFs.cpp): its files read normally up to a
// given byte and then fail with EIO or never answer. The file system runs in a
// child process for the life of the object and goes with it.

#include <sys/types.h>

#include <string>

class FaultMount {
public:
    enum class Fault { ReadError, NoAnswer };

    // Shows `source` through the file system; reads at or past `faultAt` go wrong.
    FaultMount(const std::string& source, const std::string& mountPoint, Fault fault, long long faultAt);
    ~FaultMount();
    FaultMount(const FaultMount&) = delete;
    FaultMount& operator=(const FaultMount&) = delete;

    // False where this machine can't mount it (no /dev/fuse, no right to mount).
    bool Mounted() const { return m_mounted; }
    // True once a read has begun to hang in it (never for ReadError); does not wait.
    bool ReadHangs();
    // `name` inside the mount.
    std::string Path(const std::string& name) const { return m_mountPoint + name; }

private:
    std::string m_mountPoint;  // ends in "/"
    pid_t m_daemon = -1;
    int m_news = -1;  // what the daemon says, read without waiting
    bool m_mounted = false;
    bool m_hangs = false;
};
