#include "core/qdlCalcular/KeptList.h"

#include "core/qdlCalcular/SearchScore.h"

#include <algorithm>

namespace {

// Strict total order of the ranking (ordem is unique): a before b.
bool Before(const KeptList::Entry& a, const KeptList::Entry& b)
{
    return CompareRanking(a.escore, a.ordem, b.escore, b.ordem);
}

}  // namespace

KeptList::KeptList(std::size_t capacity) : m_Capacity(capacity)
{
    m_Entries.reserve(std::min<std::size_t>(capacity, 4096));
}

void KeptList::Offer(double score, std::int64_t ordem, const Eigen::VectorXi& codes)
{
    if (m_Capacity == 0) {
        return;
    }
    if (m_Sorted) {
        // Entries() has sorted the list since the last offer.
        std::make_heap(m_Entries.begin(), m_Entries.end(), Before);
        m_Sorted = false;
    }
    if (m_Entries.size() >= m_Capacity) {
        if (!(RankingScore(score) > RankingScore(m_Entries.front().escore))) {
            return;
        }
        std::pop_heap(m_Entries.begin(), m_Entries.end(), Before);
    } else {
        m_Entries.emplace_back();
    }
    Entry& entry = m_Entries.back();
    entry.escore = score;
    entry.ordem = ordem;
    entry.codes = codes;
    std::push_heap(m_Entries.begin(), m_Entries.end(), Before);
}

bool KeptList::WouldEnter(double score) const
{
    if (m_Capacity == 0) {
        return false;
    }
    if (m_Entries.size() < m_Capacity) {
        return true;
    }
    // Sorted: the worst is last; as a heap: on top.
    const Entry& worst = m_Sorted ? m_Entries.back() : m_Entries.front();
    return RankingScore(score) > RankingScore(worst.escore);
}

const std::vector<KeptList::Entry>& KeptList::Entries()
{
    if (!m_Sorted) {
        std::sort_heap(m_Entries.begin(), m_Entries.end(), Before);
        m_Sorted = true;
    }
    return m_Entries;
}
