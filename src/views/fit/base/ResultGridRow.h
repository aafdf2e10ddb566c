#pragma once

#include <span>

class GridRecords;

// How one number of a result grid's row shows: its decimals, a "%" after it,
// and whether its column sorts by magnitude.
struct ResultItemFormat {
    int decimals;
    bool percent;
    bool compareAbs;
};

// The row of the residual and Cook's distance pages for data row rowNumber
// (from 1): its number, then values[i] shown as formats[i].
//   add:  appends a new record.
//   else: rewrites record index in place, so that the row keeps its
//         selection; a missing record is left alone, and each item keeps
//         the comparison (by magnitude or not) it was created with.
void AddOrUpdateResultRow(GridRecords& records, bool add, int index, int rowNumber,
                          std::span<const double> values,
                          std::span<const ResultItemFormat> formats);
