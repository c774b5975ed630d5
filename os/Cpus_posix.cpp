// The processors of the affinity mask (sched_getaffinity), within the CPU quota
// of the process's cgroup and of every cgroup above it (cgroup v2's cpu.max).

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "os/Cpus.hpp"

namespace {

int CpusInAffinityMask() {
    // A mask large enough for any machine this runs on; CPU_ALLOC sizes it.
    const int most = std::max(1024, static_cast<int>(std::thread::hardware_concurrency()));
    std::unique_ptr<cpu_set_t, void (*)(cpu_set_t*)> set(CPU_ALLOC(most), [](cpu_set_t* s) { CPU_FREE(s); });
    if (!set) return 1;
    const std::size_t size = CPU_ALLOC_SIZE(most);
    CPU_ZERO_S(size, set.get());
    if (sched_getaffinity(0, size, set.get()) != 0) {
        const unsigned hardware = std::thread::hardware_concurrency();
        return hardware > 0 ? static_cast<int>(hardware) : 1;
    }
    return std::max(1, CPU_COUNT_S(size, set.get()));
}

// The cgroup v2 path of this process ("0::/some/group" in /proc/self/cgroup).
std::string OwnCgroup() {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("0::", 0) == 0) return line.substr(3);
    return {};
}

int WithinCgroupQuotas(int cpus) {
    std::string group = OwnCgroup();
    if (group.empty()) return cpus;
    for (;;) {
        std::ifstream in("/sys/fs/cgroup" + group + "/cpu.max");
        std::string line;
        if (std::getline(in, line)) cpus = CpusWithinQuota(line, cpus);
        const std::size_t cut = group.rfind('/');
        if (cut == std::string::npos || group == "/") break;
        group = cut == 0 ? "/" : group.substr(0, cut);
    }
    return cpus;
}

}  // namespace

int AllowedCpus() { return WithinCgroupQuotas(CpusInAffinityMask()); }
