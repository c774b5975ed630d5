#include "playlist/Shuffle.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "os/Random.hpp"

namespace {

// The entries still remaining, one bit each, and a Fenwick tree of how many
// remain in each 64-bit word: the k-th remaining entry is found in O(log n)
// steps over a tree 64 times smaller than the entries (it stays in the cache),
// then among the bits of one word.
class RemainingEntries {
public:
    explicit RemainingEntries(int count)
        : m_words(std::bit_ceil((static_cast<size_t>(count) + 63) / 64), 0), m_tree(m_words.size() + 1, 0) {
        // Whole words first, then the bits of the last part; the words that pad
        // the tree to a power of two hold none, so the descent needs no bound.
        const size_t whole = static_cast<size_t>(count) / 64;
        std::fill(m_words.begin(), m_words.begin() + static_cast<std::ptrdiff_t>(whole), ~std::uint64_t{0});
        if (count % 64 != 0) m_words[whole] = (std::uint64_t{1} << (count % 64)) - 1;
        for (size_t i = 1; i < m_tree.size(); ++i) {
            m_tree[i] += std::popcount(m_words[i - 1]);
            const size_t parent = i + (i & (~i + 1));
            if (parent < m_tree.size()) m_tree[parent] += m_tree[i];
        }
        m_topBit = m_words.size();
    }

    // Removes and returns the entry at position k (0-based) among those remaining.
    int TakeAt(int k) {
        size_t word = 0;  // ends as the number of words before the one holding the entry
        int left = k;
        // Without branches: which way each step goes is as random as the shuffle.
        for (size_t step = m_topBit; step > 0; step /= 2) {
            const int inStep = m_tree[word + step];  // word + step <= the word count, the tree's last node
            const int forward = inStep <= left;
            word += step * static_cast<size_t>(forward);
            left -= inStep * forward;
        }
        const int bit = NthSetBit(m_words[word], left);
        m_words[word] &= ~(std::uint64_t{1} << bit);
        for (size_t i = word + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] -= 1;
        return static_cast<int>(word * 64) + bit;
    }

private:
    // The position of the n-th (0-based) set bit of `bits`, which has more than n,
    // without branches: the bytes' running counts side by side in one word tell
    // the byte that holds it, and a table the bit within that byte.
    static int NthSetBit(std::uint64_t bits, int n) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kTops = 0x8080808080808080u;
        std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555u);
        counts = (counts & 0x3333333333333333u) + ((counts >> 2) & 0x3333333333333333u);
        counts = (counts + (counts >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        const std::uint64_t through = counts * kOnes;  // byte i: the set bits of bytes 0 to i
        // The bytes whose running count exceeds n: the one holding the bit and those after it.
        const std::uint64_t beyond = ((through | kTops) - kOnes * static_cast<std::uint64_t>(n + 1)) & kTops;
        const int byte = 8 - static_cast<int>(((beyond >> 7) * kOnes) >> 56);
        const int before = static_cast<int>(((through << 8) >> (8 * byte)) & 0xff);
        return 8 * byte + kNthBitInByte[(bits >> (8 * byte)) & 0xff][n - before];
    }

    // For each byte, the position of its n-th set bit.
    static constexpr std::array<std::array<unsigned char, 8>, 256> kNthBitInByte = [] {
        std::array<std::array<unsigned char, 8>, 256> table{};
        for (int value = 0; value < 256; ++value)
            for (int bit = 0, n = 0; bit < 8; ++bit)
                if (value & (1 << bit)) table[value][n++] = static_cast<unsigned char>(bit);
        return table;
    }();

    std::vector<std::uint64_t> m_words;
    std::vector<int> m_tree;
    size_t m_topBit = 1;
};

}  // namespace

std::vector<int> ShuffleOrder(int count, const std::function<int()>& nextRandom) {
    std::vector<int> order;
    if (count <= 0) return order;
    order.reserve(count);
    RemainingEntries remaining(count);
    for (int i = count - 1; i >= 0; --i) order.push_back(remaining.TakeAt(ShufflePick(nextRandom(), i + 1)));
    return order;
}

void SeedShuffle(std::uint32_t seconds) {
    SeedRandom(seconds);
    (void)NextRandom();
}
