/*
 * Formats the digits into a local buffer, then appends sign, zeros and digits in turn.
 */
#include "album/PaddedNumber.hpp"

#include <algorithm>
#include <charconv>

void AppendPadded(std::string& out, long long value, int width) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    (void)ec;
    // The sign counts towards the width: -5 at width 3 gives "-05".
    const int length = static_cast<int>(end - digits) + (value < 0 ? 1 : 0);
    if (value < 0) out += '-';
    out.append(static_cast<size_t>(std::max(0, width - length)), '0');
    out.append(digits, end);
}
