/*
 * Works out a processor count by consuming the line from the front: ReadNumber moves the view past
 * each number, so quota, space and period must be taken in that order.
 */
#include "os/Cpus.hpp"

#include <algorithm>
#include <charconv>

namespace {

bool ReadNumber(std::string_view& text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

int CpusWithinQuota(std::string_view cpuMax, int cpus) {
    long long quota = 0, period = 0;
    if (!ReadNumber(cpuMax, quota) || quota <= 0) return cpus;  // "max": no quota
    if (cpuMax.empty() || cpuMax.front() != ' ') return cpus;
    cpuMax.remove_prefix(1);
    if (!ReadNumber(cpuMax, period) || period <= 0) return cpus;
    // Rounds up: 150000 over 100000 gives 249999 / 100000 = 2.
    const long long paid = (quota + period - 1) / period;
    return static_cast<int>(std::clamp<long long>(paid, 1, std::max(cpus, 1)));
}
