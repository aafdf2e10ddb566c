#pragma once

#include "core/qdlCalcular/dadoCandidato.h"

#include <Eigen/Core>

#include <cstddef>
#include <cstdint>
#include <vector>

// The best equations of a search, at most `capacity` of them. Only the score,
// the discovery index and the codes are kept; the statistics of the
// survivors are computed once at the end.
//
// While offers come in, the entries form a heap whose top is the worst kept
// one (the last in CompareCandidates order), so that a better equation takes
// its place without moving the others and reuses its codes' storage.
class KeptList {
public:
    struct Entry {
        double escore = 0.0;
        std::int64_t ordem = 0;
        Eigen::VectorXi codes;
    };

    explicit KeptList(std::size_t capacity);

    // While the list is not full every equation enters. Once full, an
    // equation enters only when its score (a non-finite one counted as
    // -1.7e308) is greater than the worst kept score counted the same way;
    // it then takes the worst one's place.
    void Offer(double score, std::int64_t ordem, const Eigen::VectorXi& codes);
    // Whether Offer would keep an equation of this score.
    bool WouldEnter(double score) const;

    // The kept equations in CompareCandidates order.
    const std::vector<Entry>& Entries();

private:
    std::size_t m_Capacity;
    std::vector<Entry> m_Entries;
    bool m_Sorted = true;
};
