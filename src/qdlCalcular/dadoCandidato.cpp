/*
 * Orders candidates by descending finite score, puts NaN and infinities last, and settles ties by
 * the lower ordem.
 */
#include "qdlCalcular/dadoCandidato.h"

#include <cmath>

bool CompareCandidates(const dadoCandidato* a, const dadoCandidato* b)
{
    const bool aFinite = std::isfinite(a->escore);
    const bool bFinite = std::isfinite(b->escore);
    if (aFinite && bFinite && a->escore != b->escore) {
        return a->escore > b->escore;
    }
    if (aFinite != bFinite) {
        return aFinite;
    }
    return a->ordem < b->ordem;
}
