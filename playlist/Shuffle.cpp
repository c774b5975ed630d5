#include "playlist/Shuffle.hpp"

#include "os/Random.hpp"

namespace {

// Counts the entries still remaining and finds the k-th of them in O(log n).
class RemainingEntries {
public:
    explicit RemainingEntries(int count) : m_tree(count + 1, 0) {
        for (int i = 1; i <= count; ++i) {
            m_tree[i] += 1;
            const int parent = i + (i & -i);
            if (parent <= count) m_tree[parent] += m_tree[i];
        }
        m_topBit = 1;
        while (m_topBit * 2 <= count) m_topBit *= 2;
    }

    // Removes and returns the entry at position k (0-based) among those remaining.
    int TakeAt(int k) {
        int pos = 0;
        int left = k + 1;
        for (int step = m_topBit; step > 0; step /= 2) {
            const int next = pos + step;
            if (next < static_cast<int>(m_tree.size()) && m_tree[next] < left) {
                pos = next;
                left -= m_tree[next];
            }
        }
        for (int i = pos + 1; i < static_cast<int>(m_tree.size()); i += i & -i) m_tree[i] -= 1;
        return pos;
    }

private:
    std::vector<int> m_tree;
    int m_topBit = 1;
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
