#pragma once

#include <newmat/newmat.h>

// One network as one column of numbers, the form in which an ensemble keeps
// its members and the pruning engine reports its networks: the output
// weights W2 (1 x H+1, bias last) first, then the hidden-layer weights W1
// (H x NvConsid, bias last) row by row; H + 1 + H·NvConsid entries in all.

NEWMAT::ColumnVector PackNetwork(const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2);

// The inverse of PackNetwork for H hidden units and NvConsid - 1 inputs.
// False, with W1 and W2 untouched, when column has not H + 1 + H·NvConsid
// entries or a count is below 1.
bool UnpackNetwork(const NEWMAT::ColumnVector& column, int H, int NvConsid, NEWMAT::Matrix& W1,
                   NEWMAT::Matrix& W2);

// Entries of one packed network.
inline long PackedNetworkSize(int H, int NvConsid)
{
    return static_cast<long>(H) + 1 + static_cast<long>(H) * NvConsid;
}
