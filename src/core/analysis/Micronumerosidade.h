#pragma once

#include <span>
#include <vector>

// Counting for the micronumerosity check: how many considered rows hold
// each distinct value of a variable, against the least number ni that an
// appraisal asks of every value.

// ni by the number of considered rows n: 3 below 30, ceil(n / 10) from 30
// to 100 (3 to 10), 10 above 100.
int MicronumerosityMinimum(int nConsidered);

// Distinct values in ascending order, each with the number of rows that
// hold it; values and counts are parallel.
struct DistinctCounts {
    std::vector<double> values;
    std::vector<int> counts;
};

// The column as it stands (a column of m_MatrizNumerica after
// BuildNumericMatrix). Only exactly equal values share a count: two values
// one unit in the last place apart are two values. Every NaN sorts after
// the numbers and all of them count as one value. One row gives one value
// held once; no row gives nothing.
DistinctCounts CountDistinctValues(std::span<const double> column);

// True when some value is held by fewer than ni rows.
bool HasMicronumerosity(const DistinctCounts& counts, int ni);
