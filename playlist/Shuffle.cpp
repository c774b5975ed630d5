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
            const size_t next = word + step;
            const int inStep = m_tree[next];  // next <= the word count, the tree's last node
            const bool forward = inStep <= left;
            word = forward ? next : word;
            left -= forward ? inStep : 0;
        }
        const int bit = NthSetBit(m_words[word], left);
        m_words[word] &= ~(std::uint64_t{1} << bit);
        for (size_t i = word + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] -= 1;
        return static_cast<int>(word * 64) + bit;
    }

private:
    // The position of the n-th (0-based) set bit of `bits`, which has more than n.
    static int NthSetBit(std::uint64_t bits, int n) {
        int at = 0;
        for (int inByte; n >= (inByte = kBitsInByte[bits & 0xff]); bits >>= 8, at += 8) n -= inByte;
        for (;; bits >>= 1, ++at)
            if ((bits & 1) != 0 && n-- == 0) return at;
    }

    static constexpr std::array<unsigned char, 256> kBitsInByte = [] {
        std::array<unsigned char, 256> bits{};
        for (int b = 0; b < 256; ++b) bits[b] = static_cast<unsigned char>(std::popcount(static_cast<unsigned>(b)));
        return bits;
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
