/*
 * Decides whether a combination of regressors is singular in two stages: a lower bound from the
 * scorer's products first, and a QR factorization only when that bound settles nothing. Both
 * constructors size the workspace for the rows and for every raw column but one, and Singular
 * needs a scorer already prepared for the search's codes.
 */
#include "core/qdlCalcular/RegressorRank.h"

#include <limits>
#include <stdexcept>

RegressorRank::RegressorRank(const FitLR::Setup& setup)
    : m_Own(std::in_place, setup.raw, setup.work.m_RL.grau(setup.raw.cols() - 1, 0)),
      m_Scorer(*m_Own),
      // LeastSquares's default: n epsilon, n the number of rows.
      m_Tolerance(static_cast<double>(std::max<Eigen::Index>(setup.raw.rows(), 1)) *
                  std::numeric_limits<double>::epsilon()),
      m_X(setup.raw.rows(), setup.raw.cols() - 1),
      m_Qr(setup.raw.rows(), setup.raw.cols() - 1)
{
    m_Scorer.Prepare(setup.fixed, setup.codes);
}

RegressorRank::RegressorRank(const FitLR::Setup& setup, CombinationScorer& scorer)
    : m_Scorer(scorer),
      m_Tolerance(static_cast<double>(std::max<Eigen::Index>(setup.raw.rows(), 1)) *
                  std::numeric_limits<double>::epsilon()),
      m_X(setup.raw.rows(), setup.raw.cols() - 1),
      m_Qr(setup.raw.rows(), setup.raw.cols() - 1)
{
}

bool RegressorRank::Singular(const Eigen::VectorXi& codes, std::vector<Eigen::Index>* dependent)
{
    const Eigen::Index k = m_X.cols();
    if (codes.size() != k) {
        throw std::length_error("RegressorRank: wrong number of regressor codes");
    }
    ++m_Tested;
    m_Scorer.SetRegressors(codes);
    // Twice the tolerance: the rule's own product with the largest pivot
    // rounds too.
    if (m_Scorer.PivotRatioFloor() > 2.0 * m_Tolerance) {
        // The bound is a floor, so clearing it proves full rank. With 100 rows the tolerance is
        // about 2.2e-14, and a floor above 4.4e-14 skips the QR.
        return false;
    }
    ++m_Factored;
    for (Eigen::Index j = 0; j < k; ++j) {
        m_X.col(j) = m_Scorer.Column(j, codes(j)).col(0);
    }
    m_Qr.Factor(m_X);
    if (m_Qr.Ok()) {
        return false;
    }
    // Written only for a singular result; otherwise the caller's vector keeps its old contents.
    if (dependent != nullptr) {
        *dependent = m_Qr.DependentColumns();
    }
    return true;
}
