/*
 * Converts between a pair of weight matrices and a single column, with one running index that both
 * directions advance in the same order.
 */
#include "document/rna/NetworkPacking.h"

NEWMAT::ColumnVector PackNetwork(const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2)
{
    NEWMAT::ColumnVector column(W2.Nrows() * W2.Ncols() + W1.Nrows() * W1.Ncols());
    int k = 1;
    for (int r = 1; r <= W2.Nrows(); ++r)
        for (int c = 1; c <= W2.Ncols(); ++c)
            column(k++) = W2(r, c);
    for (int r = 1; r <= W1.Nrows(); ++r)
        for (int c = 1; c <= W1.Ncols(); ++c)
            column(k++) = W1(r, c);
    return column;
}

bool UnpackNetwork(const NEWMAT::ColumnVector& column, int H, int NvConsid, NEWMAT::Matrix& W1,
                   NEWMAT::Matrix& W2)
{
    // For H = 2 and NvConsid = 3 the column needs 9 entries: 1 to 3 fill W2, 4 to 6 the first row
    // of W1 and 7 to 9 the second.
    if (H < 1 || NvConsid < 1 || column.Nrows() != PackedNetworkSize(H, NvConsid))
        return false;
    NEWMAT::Matrix w1(H, NvConsid), w2(1, H + 1);
    int k = 1;
    for (int c = 1; c <= H + 1; ++c)
        w2(1, c) = column(k++);
    for (int r = 1; r <= H; ++r)
        for (int c = 1; c <= NvConsid; ++c)
            w1(r, c) = column(k++);
    W1 = w1;
    W2 = w2;
    return true;
}
