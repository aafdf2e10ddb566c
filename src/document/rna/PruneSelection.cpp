/*
 * Picks a network from the records of a pruning run and prepares the engine options for such a
 * run.
 */
#include "document/rna/PruneSelection.h"

#include "core/model/dadoRNA.h"

#include <cmath>
#include <cstring>

namespace {

// Looks only at positions that have both an error and a weight column. The strict comparison keeps
// the first of equal errors: 0, 0.4, NaN, 0.2, 0.2 gives 3.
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
        // Any choice other than 1 to 3 ends here, not only 0.
        return static_cast<int>(columns - 1);
    }
}

tparms MakePruningParameters(const dadoRNA& rna)
{
    tparms p{};
    p.infolevel = 0;
    p.maxiter = rna.k;
    p.critmin = 0.01;
    p.critterm = 1e-7;
    p.gradterm = 1e-4;
    p.paramterm = 0.001;
    p.D = 0.0;
    p.lambda = 1.0;
    p.eta = 1e-4;
    p.alph = 0.0;
    std::memset(p.method, 0, sizeof p.method);
    // Copies the two letters without a terminator; the zeros written just before fill the rest of
    // the field.
    std::memcpy(p.method, "ff", 2);
    p.fflambda = 0.995;
    p.p0 = 10.0;
    p.alpha_min = 0.001;
    p.alpha_max = 10.0;
    p.eflambda = 0.995;
    p.alpha = 1.0;
    p.beta = 0.001;
    p.delta = 0.001;
    p.skip = 0;
    p.repeat = 5;
    p.seed = 0;
    return p;
}
