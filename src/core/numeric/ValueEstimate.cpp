/*
 * Predicts values from a fitted regression and brings them back to the original scale with bounds.
 * PrepareValueEstimate copies the selected equation from the model record into a
 * ValueEstimateInput; ComputeValueEstimates and ComputeItemEstimates each factor the regressors
 * once, then run EstimateItem on every item row. Coefficients hold the k slopes first and the
 * intercept last.
 */
#include "core/numeric/ValueEstimate.h"

#include "core/stats/NbrGrading.h"
#include "core/stats/StatFunctions.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LeastSquares.h"
#include "core/numeric/LogNormalShift.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The half-width w applies on the transformed scale, so the bounds need not lie equally far from
// the value: for a Ln fit, mu = 2 and w = 0.1 give about 6.69, 7.39 and 8.17. Nothing is reordered
// here; EstimateItem does that for decreasing transforms.
ItemBounds BackTransformInterval(double mu, double w, int depCode, double depGrau)
{
    ItemBounds out;
    out.value = InverseTransformValue(mu, depCode, depGrau);
    out.minimum = InverseTransformValue(mu - w, depCode, depGrau);
    out.maximum = InverseTransformValue(mu + w, depCode, depGrau);
    return out;
}

ItemBounds EstimateItem(const LeastSquares& design, const Eigen::VectorXd& x,
                        const Eigen::VectorXd& coefficients, double s, double tc, int depCode,
                        double depGrau, double shift)
{
    const Eigen::Index k = x.size();
    const double yhat = coefficients(k) + coefficients.head(k).dot(x) - shift;
    // Leverage throws on a design that is not of full rank, and a non-finite tc gives no usable
    // width, so only the point value is kept and the bounds become NaN.
    if (!design.Ok() || !std::isfinite(tc)) {
        ItemBounds out = BackTransformInterval(yhat, 0.0, depCode, depGrau);
        out.minimum = kNaN;
        out.maximum = kNaN;
        return out;
    }
    // The leverage is the variance factor of the mean response, not of a single new observation,
    // which would need 1 + h. With tc = 1.5, s = 0.2 and h = 0.25, w is 0.15.
    const double w = tc * s * std::sqrt(design.Leverage(x));
    ItemBounds out = BackTransformInterval(yhat, w, depCode, depGrau);
    // Under a decreasing transform mu - w maps back to the upper bound, so the two trade places.
    if (IsDecreasingTransform(depCode, depGrau)) {
        std::swap(out.minimum, out.maximum);
    }
    return out;
}

// Returns 0 before any output is touched, 1 once they are filled. The six mode and mean vectors
// are resized and written only for a Ln dependent variable; otherwise they keep what the caller
// passed.
int ComputeValueEstimates(const ValueEstimateInput& in, Eigen::VectorXd& moda,
                          Eigen::VectorXd& estimativa, Eigen::VectorXd& media,
                          Eigen::VectorXd& minimo, Eigen::VectorXd& maximo,
                          Eigen::VectorXd& modaMinimo, Eigen::VectorXd& modaMaximo,
                          Eigen::VectorXd& mediaMinimo, Eigen::VectorXd& mediaMaximo)
{
    const Eigen::Index n = in.regressors.rows();
    const Eigen::Index k = in.regressors.cols();
    const Eigen::Index m = in.items.rows();
    if (in.items.cols() != k || in.regressorMeans.size() < k ||
        in.coefficients.size() != k + 1) {
        return 0;
    }
    const Eigen::Index df = n - k - 1;  // NdConsid - NvConsid
    // The upper limit is the largest 32-bit int, which keeps the cast below from overflowing. Ten
    // rows and three regressors leave df = 6.
    if (df < 1 || df > 2147483647) {
        return 0;
    }

    const LeastSquares design(in.regressors);
    const double s = in.dpReg;
    const bool logModel = in.depCode == CodeOf(Transformation::Ln);
    const double t = StudentTQuantile(0.8, static_cast<int>(df));

    estimativa.resize(m);
    minimo.resize(m);
    maximo.resize(m);
    if (logModel) {
        moda.resize(m);
        media.resize(m);
        modaMinimo.resize(m);
        modaMaximo.resize(m);
        mediaMinimo.resize(m);
        mediaMaximo.resize(m);
    }
    for (Eigen::Index i = 0; i < m; ++i) {
        const Eigen::VectorXd x = in.items.row(i).transpose();
        const auto item = [&](double shift) {
            return EstimateItem(design, x, in.coefficients, s, t, in.depCode, in.depGrau, shift);
        };
        const ItemBounds median = item(0.0);
        estimativa(i) = median.value;
        minimo(i) = median.minimum;
        maximo(i) = median.maximum;
        if (logModel) {
            // ln-normal: the back-transformed fit is the median; EstimateItem
            // subtracts its shift, the log-normal one is added.
            const ItemBounds mode = item(-LogNormalShift(LogNormalEstimator::Mode, s));
            // For s = 0.4 the negated shift is -0.08, and subtracting it raises the log fit by
            // 0.08. The half-width does not depend on the shift, so all three estimators share it.
            const ItemBounds mean = item(-LogNormalShift(LogNormalEstimator::Mean, s));
            moda(i) = mode.value;
            modaMinimo(i) = mode.minimum;
            modaMaximo(i) = mode.maximum;
            media(i) = mean.value;
            mediaMinimo(i) = mean.minimum;
            mediaMaximo(i) = mean.maximum;
        }
    }
    return 1;
}

// At least one regressor must stand beside the dependent variable, and one residual degree of
// freedom must remain: 12 rows with 4 enabled variables leave 8.
bool ValueEstimateRecordUsable(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    const long long p = rl.NvConsid;
    return ModelChecks::LinearResults(modelo, rl.NeSelec).Ok() && p >= 2 &&
           static_cast<long long>(rl.NdConsid) - p >= 1;
}

// Each refusal returns before the first assignment, so a result of 0 leaves the caller's input as
// it was.
int PrepareValueEstimate(const dadoModelo& modelo, const Eigen::MatrixXd& regressao,
                         const Eigen::VectorXd& mediaReg, const Eigen::MatrixXd& projRegressao,
                         ValueEstimateInput& in)
{
    if (!ValueEstimateRecordUsable(modelo)) {
        return 0;
    }
    const dadoRL& rl = modelo.m_RL;
    const long long p = rl.NvConsid;
    const long long k = p - 1;
    const int eq = rl.NeSelec;
    const int dep = modelo.GetEnabledVarPos(rl.VarDep);
    // The matrices arrive apart from the record, so their shapes are held against its counts
    // before being copied.
    if (regressao.rows() != rl.NdConsid || regressao.cols() != k || mediaReg.size() < k ||
        projRegressao.cols() != k) {
        return 0;
    }
    in.regressors = regressao;
    in.regressorMeans = mediaReg.head(k);
    in.items = projRegressao;
    in.coefficients = rl.b.col(eq).head(p);
    in.dpReg = rl.DPReg(eq, 0);
    in.depCode = rl.EQ(dep, eq);
    in.depGrau = rl.grau(dep, eq);
    return 1;
}

// The grades are string literals: callers may keep the pointer and must not free it.
const wchar_t* PrecisionGrade(double amplitude)
{
    switch (AmplitudeGrade(amplitude)) {
    case 3: return L"III";
    case 2: return L"II";
    case 1: return L"I";
    default: return L" - ";
    }
}

// The caller supplies tc, and no degrees of freedom are tested here. A singular design still
// yields one entry per item, with NaN bounds and therefore NaN percentages.
ItemEstimatesResult ComputeItemEstimates(const ValueEstimateInput& in, double tc)
{
    ItemEstimatesResult result;
    const Eigen::Index k = in.regressors.cols();
    if (in.items.cols() != k || in.coefficients.size() != k + 1 || k < 1 ||
        in.regressors.rows() < 1) {
        return result;
    }
    result.ok = true;
    const LeastSquares design(in.regressors);
    result.singular = !design.Ok();
    const double s = in.dpReg;
    // For a Ln dependent variable the value and both bounds are the mode's: the negated shift is s
    // squared, which EstimateItem subtracts.
    const double shift = in.depCode == CodeOf(Transformation::Ln) ? -LogNormalShift(LogNormalEstimator::Mode, s) : 0.0;
    result.items.reserve(static_cast<size_t>(in.items.rows()));
    for (Eigen::Index i = 0; i < in.items.rows(); ++i) {
        const ItemBounds b = EstimateItem(design, in.items.row(i).transpose(), in.coefficients,
                                          s, tc, in.depCode, in.depGrau, shift);
        ItemEstimate e;
        e.value = b.value;
        e.maximum = b.maximum;
        e.minimum = b.minimum;
        // Each side is measured on its own because the bounds may be asymmetric: a value of 200
        // within 180 and 230 gives 10 and 15, an amplitude of 25. A value of zero makes the
        // percentages non-finite.
        e.pctMin = std::fabs((b.minimum - b.value) / b.value) * 100.0;
        e.pctMax = std::fabs((b.maximum - b.value) / b.value) * 100.0;
        e.pctAmp = e.pctMin + e.pctMax;
        e.grade = PrecisionGrade(e.pctAmp);
        result.items.push_back(e);
    }
    return result;
}
