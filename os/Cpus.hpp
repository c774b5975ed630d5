#pragma once
// How many processors this process may run on: the ones its affinity mask
// allows (taskset, a container's CPU set) and, on Linux, no more than a cgroup
// CPU quota pays for. Always at least 1.

#include <string_view>

int AllowedCpus();

// The processors that a cgroup v2 `cpu.max` line ("QUOTA PERIOD", or "max PERIOD"
// for none) leaves of `cpus`: the quota rounded up to whole processors, at least 1.
// A line that can't be read leaves `cpus` as it is.
int CpusWithinQuota(std::string_view cpuMax, int cpus);
