/*
 * Ranks the search's kept equations, with one rule serving both records and bare values;
 * finiteness is tested first because NaN compares false both ways and would break a sort's strict
 * ordering.
 */
#include "core/qdlCalcular/dadoCandidato.h"

#include <cmath>

bool CompareCandidates(const dadoCandidato* a, const dadoCandidato* b)
{
    return CompareRanking(a->escore, a->ordem, b->escore, b->ordem);
}

bool CompareRanking(double escoreA, std::int64_t ordemA, double escoreB, std::int64_t ordemB)
{
    const bool aFinite = std::isfinite(escoreA);
    const bool bFinite = std::isfinite(escoreB);
    if (aFinite && bFinite && escoreA != escoreB) {
        return escoreA > escoreB;
    }
    if (aFinite != bFinite) {
        return aFinite;
    }
    return ordemA < ordemB;
}
