#include "core/analysis/Micronumerosidade.h"

#include <algorithm>
#include <cmath>

int MicronumerosityMinimum(int nConsidered)
{
    if (nConsidered < 30)
        return 3;
    if (nConsidered <= 100)
        return (nConsidered + 9) / 10;
    return 10;
}

DistinctCounts CountDistinctValues(std::span<const double> column)
{
    // std::sort rather than the data core's index sorter: that one is a
    // quicksort on the last element, quadratic and deeply recursive on the
    // already sorted columns (years, codes) a model often holds.
    std::vector<double> sorted(column.begin(), column.end());
    std::sort(sorted.begin(), sorted.end(), [](double a, double b) {
        return std::isnan(a) ? false : (std::isnan(b) || a < b);
    });

    DistinctCounts out;
    for (const double v : sorted) {
        const bool sameRun = !out.values.empty() &&
                             (out.values.back() == v || (std::isnan(out.values.back()) && std::isnan(v)));
        if (sameRun) {
            ++out.counts.back();
        } else {
            out.values.push_back(v);
            out.counts.push_back(1);
        }
    }
    return out;
}

bool HasMicronumerosity(const DistinctCounts& counts, int ni)
{
    return std::any_of(counts.counts.begin(), counts.counts.end(), [ni](int c) { return c < ni; });
}
