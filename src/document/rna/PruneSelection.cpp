#include "document/rna/PruneSelection.h"

#include <cmath>

namespace {

int SmallestMeasured(const Eigen::RowVectorXd& errors, Eigen::Index columns)
{
    int best = -1;
    for (Eigen::Index c = 0; c < errors.size() && c < columns; ++c) {
        const double e = errors[c];
        // An FPE past the sample count is NaN: never a network to choose.
        if (e == 0.0 || !std::isfinite(e))
            continue;
        if (best < 0 || e < errors[best])
            best = static_cast<int>(c);
    }
    return best < 0 ? 0 : best;
}

}  // namespace

int SelectNetwork(int choice, const PruneRecords& records)
{
    const Eigen::Index columns = records.weights.cols();
    if (columns == 0)
        return -1;
    switch (choice) {
    case 1:
        return SmallestMeasured(records.trainErr, columns);
    case 2:
        return SmallestMeasured(records.fpe, columns);
    case 3:
        return records.hasValidation ? SmallestMeasured(records.validErr, columns) : 0;
    default:
        return static_cast<int>(columns - 1);
    }
}
