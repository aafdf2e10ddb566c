/*
 * Fits linear regressions with an intercept to transformed columns, by two routes that meet in
 * FinishScore. FastScore centres the regressors, inverts A = Zc' Zc and returns one correlation
 * for ranking, without a rank test. Fit checks the work record and the inputs, factors X with
 * LeastSquares and stops at dependent columns; FitFactored then takes means, inverse, coefficients
 * and residuals from that factorization and stores the equation in the column NeSelec. Results
 * travel in three local stages: the regressor stage must be complete before the score stage is
 * used for statistics, and FinishScore must run before ComputeStatistics, which needs s2, SSEraw,
 * fCalc and degenerate.
 */
#include "core/qdlCalcular/FitLR.h"

#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LeastSquares.h"
#include "core/qdlCalcular/ExactExp.h"
#include "core/qdlCalcular/FittedRows.h"
#include "core/qdlCalcular/OrderedSum.h"
#include "core/stats/StatFunctions.h"

#include <Eigen/LU>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for a score or probability that does not exist. It compares false with every number, so a
// result has to be tested for it, not just ranked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fit's own inverse of the fitted values: element by element and without
// keeping the sign, so the root of a negative fitted value is NaN and the
// equation's estimate-scale statistics show it. The search produces codes 1
// to 7 only; any other code goes through the sign-keeping inverse.
double FittedValueInverse(double y, int code, double p)
{
    // Here p matters only to the default branch. A zero y gives an infinite reciprocal, not an
    // error; SSEraw is then no longer finite, and neither is corrEst.
    switch (code) {
    case CodeOf(Transformation::X): return y;
    case CodeOf(Transformation::Inverse): return 1.0 / y;
    case CodeOf(Transformation::Ln): return std::exp(y);
    case CodeOf(Transformation::Square): return std::sqrt(y);
    case CodeOf(Transformation::Root): return y * y;
    case CodeOf(Transformation::InverseSquare): return std::sqrt(1.0 / y);
    // Squaring drops the sign: y = 0.5 and y = -0.5 both give 4.
    case CodeOf(Transformation::InverseRoot): {
        const double c = 1.0 / y;
        return c * c;
    }
    default: return InverseTransformValue(y, code, p);
    }
}

// Being noreturn, it lets a size guard consist of this call alone: code after the guard can rely
// on the sizes.
[[noreturn]] void ShapeError(const char* what)
{
    throw std::length_error(std::string("FitLR: ") + what);
}

// Fitted value of a point: (sum of x_j b_j in ascending j) + b0.
double Evaluate(const Eigen::VectorXd& point, const Eigen::VectorXd& b, double b0)
{
    // b0 is added last, as ScoreDependent does for yhat, because the rounding of a floating-point
    // sum depends on its order.
    return OrderedSum::Dot(point, b) + b0;
}

// Standardised residuals |r / s| within 1, 1.64 and 1.96 (counts 0 to 2)
// and beyond 2 (count 3), added to counts. Counted without branches: on a
// long sample the four unpredictable comparisons a row cost more than the
// rest of the refit's pass.
void CountBandsPlain(const double* r, Eigen::Index n, double s, long long counts[4])
{
    // The bands are cumulative: |z| = 1.2 adds to counts 1 and 2, 1.98 to none of the four, 2.5 to
    // count 3 alone. With s = 0 a nonzero residual becomes infinite and counts as beyond 2, while
    // 0 / 0 is NaN and counts nowhere.
    for (Eigen::Index i = 0; i < n; ++i) {
        const double z = std::fabs(r[i] / s);
        counts[0] += z <= 1.0 ? 1 : 0;
        counts[1] += z <= 1.64 ? 1 : 0;
        counts[2] += z <= 1.96 ? 1 : 0;
        counts[3] += z > 2.0 ? 1 : 0;
    }
}

// The same four rows at a time in 256-bit registers: a comparison gives -1
// in a true lane, and the quotient is the same division whichever register
// holds it (a NaN lies in no band and beyond none).
__attribute__((target("avx2"))) void CountBandsAvx2(const double* r, Eigen::Index n, double s,
                                                   long long counts[4])
{
    // With these vector types the operators work lane by lane and a scalar operand is spread over
    // all four lanes. Counts4 has lanes as wide as a double, which is the shape a comparison of
    // two Rows4 yields.
    typedef double Rows4 __attribute__((vector_size(4 * sizeof(double))));
    typedef long long Counts4 __attribute__((vector_size(4 * sizeof(long long))));
    Counts4 within1 = {0, 0, 0, 0};
    Counts4 within164 = {0, 0, 0, 0};
    Counts4 within196 = {0, 0, 0, 0};
    Counts4 outside2 = {0, 0, 0, 0};
    Eigen::Index i = 0;
    for (; i + 4 <= n; i += 4) {
        Rows4 v;
        // Copied with memcpy because r + i need not lie on a 32-byte boundary, which reading
        // through a Rows4 pointer would presume.
        std::memcpy(&v, r + i, sizeof v);
        const Rows4 z = v / s;
        // Subtracting a true lane's -1 adds one. The pair of comparisons replaces fabs: z = -1.2
        // fails z >= -1.0 and stays out of within1, but passes both tests of within164.
        within1 -= (z <= 1.0) & (z >= -1.0);
        within164 -= (z <= 1.64) & (z >= -1.64);
        within196 -= (z <= 1.96) & (z >= -1.96);
        outside2 -= (z > 2.0) | (z < -2.0);
    }
    for (int lane = 0; lane < 4; ++lane) {
        counts[0] += within1[lane];
        counts[1] += within164[lane];
        counts[2] += within196[lane];
        counts[3] += outside2[lane];
    }
    // The last n mod 4 rows: with n = 10 the loop stops at i = 8 and two rows are left. The plain
    // version adds to counts, so the lane sums above survive.
    CountBandsPlain(r + i, n - i, s, counts);
}

}  // namespace

// Fills xbar, Zc, A and Ainv; the rest of the stage is left to CompleteRegressors.
// CombinationScorer promises the same bits as this route, so a change in the order of these
// operations has to be made there as well.
void FitLR::CentreRegressors(const Eigen::MatrixXd& X, RegressorStage& stage)
{
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    if (k < 1 || n < 1) {
        ShapeError("regressor inputs disagree in size");
    }
    // Centre the regressors; A is formed entry by entry and mirrored so that
    // it is exactly symmetric.
    stage.xbar.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        stage.xbar(j) = OrderedSum::Sum(X.col(j)) / static_cast<double>(n);
    }
    stage.Zc = X.rowwise() - stage.xbar.transpose();
    stage.A.resize(k, k);
    // Only the lower triangle is computed and each entry is written twice: k = 3 takes six dot
    // products, not nine.
    for (Eigen::Index i = 0; i < k; ++i) {
        for (Eigen::Index j = 0; j <= i; ++j) {
            const double a = OrderedSum::Dot(stage.Zc.col(i), stage.Zc.col(j));
            stage.A(i, j) = a;
            stage.A(j, i) = a;
        }
    }
    // No rank test here: the fast route only ranks, and a singular A gives
    // whatever the inverse yields. The rank rule of LeastSquares decides
    // before anything is kept or stored.
    stage.Ainv = Eigen::FullPivLU<Eigen::MatrixXd>(stage.A).inverse();
}

// Builds the whole regressor stage from A's inverse. The order of the two calls is fixed, as the
// second reads the xbar and Ainv left by the first. X holds the transformed columns and Xraw the
// same columns untransformed; mean, min and max carry k + 1 entries, of which the first k are
// used.
void FitLR::PrepareRegressors(const Eigen::MatrixXd& X, const Eigen::MatrixXd& Xraw,
                              const Eigen::VectorXi& codes, const Eigen::VectorXd& grau,
                              Eigen::VectorXd& mean, const Eigen::VectorXd& min,
                              const Eigen::VectorXd& max, RegressorStage& stage)
{
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    if (k < 1 || n < 1 || Xraw.rows() != n || Xraw.cols() != k || codes.size() != k ||
        grau.size() != k || mean.size() != k + 1 || min.size() != k + 1 ||
        max.size() != k + 1) {
        ShapeError("regressor inputs disagree in size");
    }
    CentreRegressors(X, stage);
    CompleteRegressors(Xraw, codes, grau, mean, min, max, stage);
}

// Needs xbar and Ainv in the stage, from CentreRegressors or from a QR factorization, and uses
// neither Zc nor A. It changes the caller's mean for two-valued columns. Calling it again with
// that vector gives the same points, because those entries already equal min and their meanPoint
// is replaced by min in any case.
void FitLR::CompleteRegressors(const Eigen::MatrixXd& Xraw, const Eigen::VectorXi& codes,
                               const Eigen::VectorXd& grau, Eigen::VectorXd& mean,
                               const Eigen::VectorXd& min, const Eigen::VectorXd& max,
                               RegressorStage& stage)
{
    const Eigen::Index n = Xraw.rows();
    const Eigen::Index k = Xraw.cols();
    if (k < 1 || n < 1 || codes.size() != k || grau.size() != k || mean.size() != k + 1 ||
        min.size() != k + 1 || max.size() != k + 1 || stage.xbar.size() != k ||
        stage.Ainv.rows() != k || stage.Ainv.cols() != k) {
        ShapeError("regressor inputs disagree in size");
    }
    stage.diagAinv = stage.Ainv.diagonal();
    // Transposed so that each row of Ainv becomes a contiguous column for the dot product; v is
    // then Ainv xbar.
    const Eigen::MatrixXd AinvT = stage.Ainv.transpose();
    Eigen::VectorXd v(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        v(i) = OrderedSum::Dot(AinvT.col(i), stage.xbar);
    }
    stage.xbarAinvXbar = OrderedSum::Dot(stage.xbar, v);

    // Reference point of the growth figures: each regressor at its mean,
    // transformed; a two-valued regressor (a dummy) at its untransformed
    // minimum, and the caller's mean of it becomes that minimum.
    std::vector<bool> twoValued(static_cast<size_t>(k));
    // The comparison is exact, so min and max must be the column's own extremes, not rounded
    // copies. A column of 0 and 1 qualifies, one of 0, 1 and 2 does not. A constant column
    // qualifies too; its moved point then equals meanPoint, which makes its growth figures zero
    // when the estimates are finite and nonzero.
    for (Eigen::Index j = 0; j < k; ++j) {
        bool only = true;
        for (Eigen::Index i = 0; i < n && only; ++i) {
            const double x = Xraw(i, j);
            only = (x == min(j) || x == max(j));
        }
        twoValued[static_cast<size_t>(j)] = only;
    }
    stage.meanPoint.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        stage.meanPoint(j) = TransformValue(mean(j), codes(j), grau(j));
    }
    for (Eigen::Index j = 0; j < k; ++j) {
        if (twoValued[static_cast<size_t>(j)]) {
            mean(j) = min(j);
            stage.meanPoint(j) = min(j);
        }
    }
    // Moved points: a dummy switched to its maximum, any other regressor
    // moved by 10 % of its range.
    stage.movedPoints.resize(k, k);
    for (Eigen::Index j = 0; j < k; ++j) {
        stage.movedPoints.col(j) = stage.meanPoint;
        // The step is taken on the untransformed scale and transformed afterwards. For a mean of
        // 30 and a range of 10 to 60 the moved value is 30 + 0.1 * 50 = 35. Only entry j of column
        // j differs from meanPoint, so each column isolates one regressor.
        stage.movedPoints(j, j) =
            twoValued[static_cast<size_t>(j)]
                ? max(j)
                : TransformValue(mean(j) + 0.1 * (max(j) - min(j)), codes(j), grau(j));
    }
}

// Needs Zc, Ainv and xbar that CentreRegressors made from this same X. The regressor stage is only
// read, so one stage can serve several transformations of the dependent variable. The slopes come
// from centred data and the intercept is recovered from the means.
void FitLR::ScoreDependent(const RegressorStage& regressors, const Eigen::MatrixXd& X,
                           const Eigen::MatrixXd& y, const Eigen::MatrixXd& yraw, int depCode,
                           double depGrau, ScoreStage& score)
{
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    if (y.rows() != n || y.cols() != 1 || yraw.rows() != n || yraw.cols() != 1 ||
        regressors.Zc.rows() != n || regressors.Zc.cols() != k || regressors.Ainv.rows() != k ||
        regressors.Ainv.cols() != k || regressors.xbar.size() != k || n < 1 || k < 1) {
        ShapeError("dependent column disagrees with the regressor stage");
    }
    const double dn = static_cast<double>(n);

    score.ybar = OrderedSum::Sum(y.col(0)) / dn;
    const Eigen::VectorXd yc = y.col(0).array() - score.ybar;
    score.SST = OrderedSum::SquaredNorm(yc);

    // b = Ainv (Zc' yc), b0 = ybar - xbar' b.
    Eigen::VectorXd g(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        g(j) = OrderedSum::Dot(regressors.Zc.col(j), yc);
    }
    const Eigen::MatrixXd AinvT = regressors.Ainv.transpose();
    score.b.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        score.b(i) = OrderedSum::Dot(AinvT.col(i), g);
    }
    // With xbar = (2, 3), b = (0.5, 1) and ybar = 10, the intercept is 10 - (1 + 3) = 6.
    score.b0 = score.ybar - OrderedSum::Dot(regressors.xbar, score.b);

    // X b accumulated column by column in ascending order, then b0.
    Eigen::VectorXd acc = Eigen::VectorXd::Zero(n);
    // Each row starts from zero, adds its products in ascending j and gets b0 last. A matrix
    // product might group the terms differently and change the last bits, on which the agreement
    // with CombinationScorer rests.
    for (Eigen::Index j = 0; j < k; ++j) {
        acc.array() += X.col(j).array() * score.b(j);
    }
    score.yhat = acc.array() + score.b0;
    score.residuals = y.col(0) - score.yhat;
    score.SSE = OrderedSum::SquaredNorm(score.residuals);
    FinishScore(yraw, RawTotal(yraw), depCode, depGrau, k, score);
}

// Sum of squares of the untransformed dependent variable about its mean. It depends on yraw alone,
// so a caller fitting many equations to one data set can compute it once and pass it to
// FitFactored.
double FitLR::RawTotal(const Eigen::MatrixXd& yraw)
{
    const double yrawBar = OrderedSum::Sum(yraw.col(0)) / static_cast<double>(yraw.rows());
    const Eigen::VectorXd yrawc = yraw.col(0).array() - yrawBar;
    return OrderedSum::SquaredNorm(yrawc);
}

// Common end of both routes. SST, SSE, yhat and residuals must already be in score, and SSTraw
// must be RawTotal of this yraw; the correlations, s2, F and the degenerate flag follow from them.
void FitLR::FinishScore(const Eigen::MatrixXd& yraw, double SSTraw, int depCode, double depGrau,
                        Eigen::Index k, ScoreStage& score)
{
    const Eigen::Index n = score.residuals.size();
    // For n = 10, k = 2, SST = 100 and SSE = 30 there are 7 degrees of freedom: s2 = 30 / 7 =
    // 4.29, corrReg = sqrt(0.7) = 0.837 and F = 35 / 4.29 = 8.17.
    const Eigen::Index dfResidual = n - k - 1;  // n - p
    score.s2 = score.SSE / static_cast<double>(dfResidual);
    // An SSE above SST, possible when A is close to singular, makes this NaN. F is then negative,
    // and the degenerate flag below catches it.
    score.corrReg = std::sqrt((score.SST - score.SSE) / score.SST);

    // Estimate scale: the untransformed dependent variable.
    FittedValues(score.yhat, depCode, depGrau, score.yhatRaw);
    score.residualsRaw = yraw.col(0) - score.yhatRaw;
    score.SSEraw = OrderedSum::SquaredNorm(score.residualsRaw);
    // After the inverse transformation the fit can be worse than the plain mean, so x can be
    // negative and the root carries its sign: SSTraw = 100 and SSEraw = 136 give x = -0.36 and
    // corrEst = -0.6. A NaN x takes the second branch and stays NaN.
    const double x = (SSTraw - score.SSEraw) / SSTraw;
    score.corrEst = x >= 0.0 ? std::sqrt(x) : -std::sqrt(-x);

    // F with k and n - k - 1 degrees of freedom.
    score.fCalc = ((score.SST - score.SSE) / static_cast<double>(k)) /
                  (score.SSE / static_cast<double>(dfResidual));
    // The negated form also catches NaN. A perfect fit with SSE = 0 has an infinite F and counts
    // as degenerate. The test on dfResidual is needed by itself: with no degrees of freedom left
    // and SSE > 0, the divisor is infinite and F is 0, which would pass the first test.
    score.degenerate = !(std::isfinite(score.fCalc) && score.fCalc >= 0.0) || dfResidual < 1;
}

double FitLR::FittedValue(double y, int code, double p)
{
    return FittedValueInverse(y, code, p);
}

// y and out may be the same vector: the resize then changes nothing, and each loop reads an
// element before writing it.
void FitLR::FittedValues(const Eigen::VectorXd& y, int code, double p, Eigen::VectorXd& out)
{
    const Eigen::Index n = y.size();
    out.resize(n);
    // One loop per code, each element through the same expression as
    // FittedValueInverse.
    switch (code) {
    case CodeOf(Transformation::X):
        for (Eigen::Index i = 0; i < n; ++i) out(i) = y(i);
        break;
    case CodeOf(Transformation::Inverse):
        for (Eigen::Index i = 0; i < n; ++i) out(i) = 1.0 / y(i);
        break;
    case CodeOf(Transformation::Ln):
        // ExactExp's vector kernel stores a block of results before it returns to the input for
        // the values it leaves to std::exp. In place it would read overwritten arguments, so a
        // shared buffer takes the plain loop.
        if (out.data() == y.data()) {
            for (Eigen::Index i = 0; i < n; ++i) out(i) = std::exp(y(i));
        } else {
            ExactExp::Apply(y.data(), out.data(), n);  // std::exp's bits
        }
        break;
    case CodeOf(Transformation::Square):
        for (Eigen::Index i = 0; i < n; ++i) out(i) = std::sqrt(y(i));
        break;
    case CodeOf(Transformation::Root):
        for (Eigen::Index i = 0; i < n; ++i) out(i) = y(i) * y(i);
        break;
    // InverseSquare and InverseRoot come through here too, along with codes that need p.
    default:
        for (Eigen::Index i = 0; i < n; ++i) out(i) = FittedValueInverse(y(i), code, p);
        break;
    }
}

// Counts the residuals in units of dpReg. The kernel is chosen on the first call and kept; both
// kernels give the same counts.
FitLR::ResidualBands FitLR::Bands(const Eigen::VectorXd& residuals, double dpReg)
{
    ResidualBands bands;
    long long counts[4] = {0, 0, 0, 0};
    static const bool avx2 = FittedRows::HasAvx2();
    if (avx2) {
        CountBandsAvx2(residuals.data(), residuals.size(), dpReg, counts);
    } else {
        CountBandsPlain(residuals.data(), residuals.size(), dpReg, counts);
    }
    bands.nOutliers = static_cast<int>(counts[3]);
    const long long n = residuals.size();
    // The multiplication comes first because the division is between integers: 7 / 9 * 100 would
    // be 0. As the bands are nested, the three percentages do not add up to 100.
    for (int b = 0; b < 3; ++b) {
        // Whole percentage, truncated toward zero (7 of 9 is 77).
        bands.pct[b] = n > 0 ? static_cast<double>(counts[b] * 100 / n) : 0.0;
    }
    return bands;
}

// Needs a stage completed by CompleteRegressors and a score that has been through FinishScore. A
// degenerate score is not turned away: only probF is set to NaN, and the other figures are
// whatever the arithmetic gives.
void FitLR::ComputeStatistics(const RegressorStage& regressors, const ScoreStage& score,
                              int depCode, double depGrau, StatisticsStage& stats)
{
    const Eigen::Index k = regressors.xbar.size();
    const Eigen::Index n = score.residuals.size();
    if (score.b.size() != k || regressors.diagAinv.size() != k ||
        regressors.meanPoint.size() != k || regressors.movedPoints.rows() != k ||
        regressors.movedPoints.cols() != k) {
        ShapeError("score stage disagrees with the regressor stage");
    }
    const Eigen::Index dfResidual = n - k - 1;  // n - p
    // The distribution functions are given an int, so the count is capped instead of letting the
    // cast turn a larger one into an unrelated number.
    const int df = dfResidual > std::numeric_limits<int>::max()
                       ? std::numeric_limits<int>::max()
                       : static_cast<int>(dfResidual);

    // t of each slope: b_j / sqrt(Ainv_jj s2); of the intercept:
    // b0 / sqrt(s2 (1/n + xbar' Ainv xbar)).
    stats.t.resize(k + 1);
    // For b = 3, Ainv_jj = 0.01 and s2 = 4 the standard error is sqrt(0.04) = 0.2 and t = 15.
    for (Eigen::Index j = 0; j < k; ++j) {
        stats.t(j) = score.b(j) / std::sqrt(regressors.diagAinv(j) * score.s2);
    }
    stats.t(k) = score.b0 / std::sqrt(score.s2 * (1.0 / static_cast<double>(n) +
                                                  regressors.xbarAinvXbar));
    stats.stdt.resize(k + 1);
    for (Eigen::Index r = 0; r <= k; ++r) {
        stats.stdt(r) = 100.0 * StudentTConfidence(stats.t(r), df);
    }

    stats.probF = score.degenerate ? kNaN : FisherCdf(score.fCalc, static_cast<int>(k), df);
    stats.dpReg = std::sqrt(score.s2);
    stats.dpEst = std::sqrt(score.SSEraw / static_cast<double>(dfResidual));
    stats.bands = Bands(score.residuals, stats.dpReg);

    // Relative change of the estimate when one regressor moves, on both scales.
    const double yMean = Evaluate(regressors.meanPoint, score.b, score.b0);
    // The growth figures use InverseTransformValue, not the fit's own FittedValueInverse, so the
    // reference and moved estimates keep the sign-keeping rule.
    const double eMean = InverseTransformValue(yMean, depCode, depGrau);
    stats.crescReg.resize(k);
    stats.crescEst.resize(k);
    for (Eigen::Index j = 0; j < k; ++j) {
        const double yj = Evaluate(regressors.movedPoints.col(j), score.b, score.b0);
        const double ej = InverseTransformValue(yj, depCode, depGrau);
        // Fractions, not percentages: yMean = 50 and yj = 52 give 0.04. A yMean or eMean of zero
        // gives an infinite or NaN figure.
        stats.crescReg(j) = (yj - yMean) / yMean;
        stats.crescEst(j) = (ej - eMean) / eMean;
    }
}

// X and y are the transformed columns, Xraw and yraw the same data untransformed; mean, min and
// max list the regressors first and the dependent variable last. Returns Singular, Degenerate or
// Fitted.
FitLR::FitStatus FitLR::Fit(dadoModelo& work, const Eigen::MatrixXd& X,
                            const Eigen::MatrixXd& y, const Eigen::MatrixXd& Xraw,
                            const Eigen::MatrixXd& yraw, Eigen::VectorXd& residuals,
                            Eigen::VectorXd& residualsRaw, Eigen::VectorXd& mean,
                            const Eigen::VectorXd& min, const Eigen::VectorXd& max,
                            std::vector<Eigen::Index>* dependent)
{
    dadoRL& rl = work.m_RL;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index p = rl.NvConsid;
    const Eigen::Index k = p - 1;

    // Everything the fit reads or writes is checked before anything is written.
    CheckWork(rl);
    if (X.rows() != n || X.cols() != k || y.rows() != n || y.cols() != 1 ||
        Xraw.rows() != n || Xraw.cols() != k || yraw.rows() != n || yraw.cols() != 1 ||
        mean.size() != p || min.size() != p || max.size() != p) {
        ShapeError("inputs disagree with the counts of the work record");
    }

    const LeastSquares qr(X);
    // Nothing has been written so far, so on Singular the work record, the residuals and mean keep
    // their former contents. The list of dependent columns is filled only in this case.
    if (!qr.Ok()) {
        if (dependent != nullptr) {
            *dependent = qr.DependentColumns();
        }
        return FitStatus::Singular;
    }
    return FitFactored(work, qr, y.col(0), Xraw, yraw, RawTotal(yraw), residuals, residualsRaw,
                       mean, min, max);
}

// Takes a factorization of the current equation's transformed regressors. It calls neither
// CheckWork nor qr.Ok(), so a caller other than Fit has to see to both first. mean is updated as
// in CompleteRegressors.
FitLR::FitStatus FitLR::FitFactored(dadoModelo& work, const LeastSquares& qr,
                                    const Eigen::VectorXd& y, const Eigen::MatrixXd& Xraw,
                                    const Eigen::MatrixXd& yraw, double SSTraw,
                                    Eigen::VectorXd& residuals,
                                    Eigen::VectorXd& residualsRaw, Eigen::VectorXd& mean,
                                    const Eigen::VectorXd& min, const Eigen::VectorXd& max)
{
    dadoRL& rl = work.m_RL;
    const int eq = rl.NeSelec;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index p = rl.NvConsid;
    const Eigen::Index k = p - 1;
    // In column eq the first k rows of EQ and grau belong to the regressors and row k to the
    // dependent variable.
    const Eigen::VectorXi codes = rl.EQ.col(eq).head(k);
    const Eigen::VectorXd grau = rl.grau.col(eq).head(k);
    const int depCode = rl.EQ(k, eq);
    const double depGrau = rl.grau(k, eq);

    RegressorStage regressors;
    ScoreStage score;
    StatisticsStage stats;
    // These two must be in place before CompleteRegressors, which checks their sizes. Zc and A
    // stay empty on this route, as the solution comes from the QR.
    regressors.xbar = qr.Means();
    regressors.Ainv = qr.CentredInverse();
    // Also sets xbarAinvXbar, which the next assignment replaces, so that one has to stay after
    // this call. The 1/n subtracted there is added back in ComputeStatistics.
    CompleteRegressors(Xraw, codes, grau, mean, min, max, regressors);
    // The intercept's factor straight from R (a sum of squares), not from
    // the product with the inverse.
    regressors.xbarAinvXbar = qr.InterceptFactor() - 1.0 / static_cast<double>(n);

    LeastSquaresSolution solution = qr.Solve(y);
    score.ybar = solution.ybar;
    score.SST = solution.SST;
    // The vectors are moved out of solution, which must not be read for them afterwards.
    score.b = std::move(solution.b);
    score.b0 = solution.b0;
    score.yhat = std::move(solution.fitted);
    score.residuals = std::move(solution.residuals);
    score.SSE = solution.SSE;
    FinishScore(yraw, SSTraw, depCode, depGrau, k, score);
    ComputeStatistics(regressors, score, depCode, depGrau, stats);
    // Stored even when the score is degenerate; the returned status is what tells the caller so.
    // It must precede the moves below, after which score no longer holds its residuals.
    StoreEquation(rl, score, stats);
    // Handed over, not copied: the stage ends here.
    residuals = std::move(score.residuals);
    residualsRaw = std::move(score.residualsRaw);
    return score.degenerate ? FitStatus::Degenerate : FitStatus::Fitted;
}

// Reference route for CombinationScorer, building both stages afresh on each call. Nearly
// dependent regressors still get a score, so the result serves for ranking only. With seleMod it
// can be NaN without being degenerate, for instance when a fitted value has no real root.
double FitLR::FastScore(const Eigen::MatrixXd& X, const Eigen::MatrixXd& y,
                        const Eigen::MatrixXd& yraw, int depCode, double depGrau, bool seleMod)
{
    RegressorStage regressors;
    ScoreStage score;
    CentreRegressors(X, regressors);
    ScoreDependent(regressors, X, y, yraw, depCode, depGrau, score);
    if (score.degenerate) {
        return kNaN;
    }
    return seleMod ? score.corrEst : score.corrReg;
}

// Throws before anything is written, so a record that is too small is left unchanged. Columns need
// p entries, k regressors and the dependent variable or intercept, and Normalidade needs three.
// crescReg and crescEst are not checked, because StoreEquation sizes them itself.
void FitLR::CheckWork(const dadoRL& rl)
{
    const int eq = rl.NeSelec;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index p = rl.NvConsid;
    if (n < 1 || p < 2 || eq < 0 || eq >= rl.Ne) {
        ShapeError("counts of the work record out of range");
    }
    using Checks = ModelChecks;
    if (!Checks::HasColumn(rl.EQ, eq, p) || !Checks::HasColumn(rl.grau, eq, p) || !Checks::HasColumn(rl.b, eq, p) ||
        !Checks::HasColumn(rl.t, eq, p) || !Checks::HasColumn(rl.stdt, eq, p) ||
        !Checks::HasColumn(rl.Normalidade, eq, 3) || rl.nOutliers.size() <= eq) {
        ShapeError("equation arrays of the work record too small");
    }
    for (const Eigen::MatrixXd* a :
         {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc, &rl.CorrReg,
          &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11, &rl.EstatEq12,
          &rl.EstatEq13, &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16, &rl.DPEst}) {
        if (!Checks::HasEntry(*a, eq)) {
            ShapeError("per-equation statistics of the work record too short");
        }
    }
}

// Relies on CheckWork having passed: it writes into existing arrays without testing their sizes.
// Slopes take rows 0 to k - 1 and the intercept row k, the same layout as stats.t and stats.stdt.
void FitLR::StoreEquation(dadoRL& rl, const ScoreStage& score, const StatisticsStage& stats)
{
    const int eq = rl.NeSelec;
    const Eigen::Index p = rl.NvConsid;
    const Eigen::Index k = p - 1;
    rl.b.col(eq).head(k) = score.b;
    rl.b(k, eq) = score.b0;
    rl.t.col(eq).head(p) = stats.t;
    rl.stdt.col(eq).head(p) = stats.stdt;
    rl.SQRes(eq, 0) = score.SSE;
    rl.SQTot(eq, 0) = score.SST;
    rl.CorrReg(eq, 0) = score.corrReg;
    rl.CorrEst(eq, 0) = score.corrEst;
    rl.FCalc(eq, 0) = score.fCalc;
    rl.ProbF(eq, 0) = stats.probF;
    rl.DPReg(eq, 0) = stats.dpReg;
    rl.DPEst(eq, 0) = stats.dpEst;
    for (int r = 0; r < 3; ++r) {
        rl.Normalidade(r, eq) = stats.bands.pct[r];
    }
    rl.nOutliers(eq) = stats.bands.nOutliers;
    // Both tables are resized to k x Ne and cleared on each store, so afterwards only column eq
    // holds growth figures.
    rl.crescReg.setZero(k, rl.Ne);
    rl.crescEst.setZero(k, rl.Ne);
    rl.crescReg.col(eq) = stats.crescReg;
    rl.crescEst.col(eq) = stats.crescEst;
}
