/*
 * Orders names and matches them against wildcards in plain code, without asking the system or its
 * locale. Sorting and matching share one ASCII-only case folding, which leaves the bytes of UTF-8
 * characters as they are. The Windows search splits its pattern here, matches each name against
 * the second part and sorts what is left.
 */
#include "os/FolderSearch.hpp"

#include <algorithm>

namespace {

unsigned char UpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool SameIgnoringAsciiCase(char a, char b) {
    return UpperAscii(static_cast<unsigned char>(a)) == UpperAscii(static_cast<unsigned char>(b));
}

}  // namespace

bool ListingOrderLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes of 0x80 and up sort after ASCII letters.
        const unsigned char ca = UpperAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = UpperAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names equal but for case: a fixed order all the same
}

void SortInListingOrder(std::vector<FindEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return ListingOrderLess(a.name, b.name); });
}

SearchPattern SplitSearchPattern(const std::string& pattern) {
    const size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string::npos) return {"", pattern};
    return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

bool NameMatches(const std::string& pattern, const std::string& name) {
    // Greedy matching with one point to come back to: the last "*" seen.
    size_t p = 0, n = 0, starAt = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameIgnoringAsciiCase(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            // The star takes one more character: "*ab" on "aab" fails at the second "a", then
            // matches from there.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
