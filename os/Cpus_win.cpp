// The processors of the process's affinity mask (GetProcessAffinityMask).

#include <windows.h>

#include <bit>
#include <cstdint>

#include "os/Cpus.hpp"

int AllowedCpus() {
    DWORD_PTR process = 0, system = 0;
    // Windows reports a mask of 0 for a process with threads in several processor groups, so the
    // system's count is used then.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) {
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
    }
    // Each set bit is one processor: mask 1011 gives 3.
    return std::popcount(static_cast<std::uint64_t>(process));
}
