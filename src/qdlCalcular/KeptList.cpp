/*
 * Keeps a bounded list of scored code combinations in ranking order, with the weakest entry at the
 * back.
 */
#include "qdlCalcular/KeptList.h"

#include "qdlCalcular/SearchScore.h"

#include <algorithm>

KeptList::KeptList(std::size_t capacity) : m_Capacity(capacity)
{
    m_Entries.reserve(std::min<std::size_t>(capacity, 4096));
}

void KeptList::Offer(double score, std::int64_t ordem, const Eigen::VectorXi& codes)
{
    if (m_Capacity == 0) {
        return;
    }
    if (m_Entries.size() >= m_Capacity) {
        // A full list admits only a strictly better score, so a tie keeps the entry already there.
        // Dropping the last one first holds the size at the capacity.
        if (!(RankingScore(score) > RankingScore(m_Entries.back().escore))) {
            return;
        }
        m_Entries.pop_back();
    }
    Entry entry;
    entry.escore = score;
    entry.ordem = ordem;
    entry.codes = codes;
    const auto at = std::upper_bound(
        m_Entries.begin(), m_Entries.end(), entry,
        [](const Entry& a, const Entry& b) {
            return CompareRanking(a.escore, a.ordem, b.escore, b.ordem);
        });
    m_Entries.insert(at, std::move(entry));
}
