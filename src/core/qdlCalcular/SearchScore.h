#pragma once

#include <cmath>

// A score as the search compares it: a non-finite one counts as -1.7e308,
// so it never beats a real fit.
inline double RankingScore(double score)
{
    return std::isfinite(score) ? score : -1.7e308;
}
