#pragma once

#include "core/numeric/LeastSquares.h"
#include "core/qdlCalcular/CombinationScorer.h"
#include "core/qdlCalcular/FitLR.h"

#include <Eigen/Core>

#include <cstdint>
#include <optional>
#include <vector>

// The rank rule of LeastSquares on the regressor combinations of one search,
// for the serial merge: the same answer as FitLR::SingularRegressors, without
// allocating once built. The cross-product of the combination (held by a
// scorer of its own, whose products are computed once per pair of columns)
// bounds the pivot ratio the QR would find; only a combination whose bound
// does not clear the tolerance is factored, in a workspace kept from one to
// the next. So the test costs a k x k product instead of an n x k QR, and a
// search's time grows with its rows only through the scoring, which runs on
// every thread.
class RegressorRank {
public:
    // With a scorer of its own.
    explicit RegressorRank(const FitLR::Setup& setup);
    // Borrowing the merging thread's scorer, prepared for the search's codes
    // (its columns are transformed once for both): a test moves the scorer's
    // current regressors, which its next SetRegressors puts back.
    RegressorRank(const FitLR::Setup& setup, CombinationScorer& scorer);

    // True when the regressors under codes (k of them) are singular;
    // dependent, when given, receives the positions in the dependence.
    bool Singular(const Eigen::VectorXi& codes, std::vector<Eigen::Index>* dependent);

    // Combinations tested, and those of them that needed the QR.
    std::int64_t Tested() const { return m_Tested; }
    std::int64_t Factored() const { return m_Factored; }

private:
    std::optional<CombinationScorer> m_Own;
    CombinationScorer& m_Scorer;
    double m_Tolerance;
    Eigen::MatrixXd m_X;
    LeastSquares m_Qr;
    std::int64_t m_Tested = 0;
    std::int64_t m_Factored = 0;
};
