#include "core/analysis/OneVariableRefit.h"

#include "core/stats/DurbinWatson.h"
#include "core/stats/StatFunctions.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/ModelMatrices.h"
#include "core/model/NewmatEigen.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LeastSquares.h"
#include "core/qdlCalcular/FitLR.h"

#include <cmath>
#include <vector>

CentredFit FitCentred(const Eigen::MatrixXd& X, const Eigen::VectorXd& y,
                      const Eigen::VectorXd& yraw, int depCode, double pdep)
{
    CentredFit f;
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    const LeastSquares qr(X);
    if (qr.Status() != LeastSquaresStatus::Ok || y.size() != n || yraw.size() != n) {
        f.status = qr.Status() == LeastSquaresStatus::Singular ? CentredFitStatus::Singular
                                                                : CentredFitStatus::Degenerate;
        for (const Eigen::Index j : qr.DependentColumns()) {
            f.dependent.push_back(static_cast<int>(j));
        }
        return f;
    }
    if (!y.allFinite()) {
        f.status = CentredFitStatus::Degenerate;
        return f;
    }
    LeastSquaresSolution s = qr.Solve(y);
    f.b = std::move(s.b);
    f.c0 = s.b0;
    f.yhat = std::move(s.fitted);
    f.e = std::move(s.residuals);
    f.SSE = s.SSE;
    f.SST = s.SST;
    const Eigen::Index df = n - k - 1;
    f.s2 = f.SSE / static_cast<double>(df);
    f.R2 = (f.SST - f.SSE) / f.SST;
    const double yrawBar = yraw.sum() / static_cast<double>(n);
    const double SSTraw = (yraw.array() - yrawBar).square().sum();
    Eigen::VectorXd back(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        back(i) = InverseTransformValue(f.yhat(i), depCode, pdep);
    }
    f.SSEraw = (yraw - back).squaredNorm();
    f.R2est = (SSTraw - f.SSEraw) / SSTraw;
    f.Sinv = qr.CentredInverse();
    f.interceptFactor = qr.InterceptFactor();
    const bool finite = f.b.allFinite() && std::isfinite(f.c0) && std::isfinite(f.SSE) &&
                        std::isfinite(f.R2) && std::isfinite(f.R2est) && std::isfinite(f.s2);
    f.status = (df < 1 || !(f.SST > 0.0) || !finite) ? CentredFitStatus::Degenerate
                                                      : CentredFitStatus::Ok;
    return f;
}

namespace {

// The refit's preconditions, checked before anything is touched.
bool Usable(const dadoModelo& model, const CDados_Ameldo& data, int sel)
{
    const dadoRL& rl = model.m_RL;
    const Eigen::Index p = rl.NvConsid;
    if (!ModelChecks::LinearResults(model, rl.NeSelec).Ok() || p < 2 || sel < 0 || sel >= p) {
        return false;
    }
    if (model.GetEnabledVarPos(rl.VarDep) != p - 1) {
        return false;
    }
    if (static_cast<long long>(rl.NdConsid) <= static_cast<long long>(p)) {  // n > k + 1
        return false;
    }
    return ModelChecks::Data(model, data).Ok();
}

Eigen::VectorXd Power(const Eigen::VectorXd& v, double p)
{
    Eigen::VectorXd out(v.size());
    for (Eigen::Index i = 0; i < v.size(); ++i) {
        out(i) = std::pow(v(i), p);
    }
    return out;
}

}  // namespace

RefitResult RefitOneVariable(dadoModelo& model, CDados_Ameldo& data, int sel,
                             const RefitOptions& options, const ProgressFn& progress)
{
    RefitResult result;
    if (!Usable(model, data, sel)) {
        return result;
    }
    dadoRL& rl = model.m_RL;
    const int eq = rl.NeSelec;
    const int n = rl.NdConsid;
    const int k = rl.NvConsid - 1;
    const bool dependent = sel == k;

    // X with the selected regressor raw; y transformed, or raw when the
    // dependent variable is the one searched.
    NEWMAT::Matrix Xn(n, k);
    NEWMAT::ColumnVector yn(n), yrawn(n);
    try {
        BuildXMatrix(Xn, &model, &data, dependent ? -1 : model.GetEnabledVarIndex(sel));
        BuildYVector(yn, &model, &data, dependent);
        BuildYVector(yrawn, &model, &data, true);
    } catch (...) {
        return result;
    }
    Eigen::MatrixXd X = ToEigen(Xn);
    Eigen::VectorXd y = ToEigen(yn);
    const Eigen::VectorXd yraw = ToEigen(yrawn);
    const Eigen::VectorXd v = dependent ? y : Eigen::VectorXd(X.col(sel));

    // The fit at exponent p: the dependent variable goes back as y^(1/p)
    // when it is the one searched (code 0 while searching).
    const int depCode = dependent ? 0 : rl.EQ(k, eq);
    auto fitAt = [&](double p) {
        if (dependent) {
            return FitCentred(X, Power(v, p), yraw, 0, p);
        }
        X.col(sel) = Power(v, p);
        return FitCentred(X, y, yraw, depCode, rl.grau(k, eq));
    };
    std::vector<int> lastDependent;
    const auto criterion = [&](double p) -> ExponentCriterion {
        const CentredFit f = fitAt(p);
        if (f.status == CentredFitStatus::Singular) {
            lastDependent = f.dependent;
            return ExponentCriterion::Singular();
        }
        return options.seleMod ? f.R2est : f.R2;
    };

    const ExponentStartInfo start = ExponentStart(rl.EQ(sel, eq), rl.grau(sel, eq));
    const double current = options.seleMod ? rl.CorrEst(eq, 0) : rl.CorrReg(eq, 0);
    const ExponentSearchResult search =
        RunExponentSearch({start.p0, start.downwards, options.increment, options.step},
                          current * current, criterion, progress);
    result.p = search.p;
    result.iterations = search.accepted;
    switch (search.status) {
    case ExponentSearchStatus::InvalidSteps: result.status = RefitStatus::InvalidSteps; return result;
    case ExponentSearchStatus::Cancelled: result.status = RefitStatus::Cancelled; return result;
    case ExponentSearchStatus::Unchanged: result.status = RefitStatus::Unchanged; return result;
    case ExponentSearchStatus::Singular:
        result.status = RefitStatus::Singular;
        result.dependent = lastDependent;
        return result;
    case ExponentSearchStatus::Changed: break;
    }

    // The final fit, computed in full before anything is written.
    const double p = search.p;
    const CentredFit f = fitAt(p);
    if (f.status != CentredFitStatus::Ok) {
        result.status = f.status == CentredFitStatus::Singular ? RefitStatus::Singular
                                                                : RefitStatus::Degenerate;
        result.dependent = f.dependent;
        return result;
    }
    const int df = n - k - 1;
    Eigen::VectorXd t(k + 1), stdt(k + 1);
    for (int j = 0; j < k; ++j) {
        t(j) = f.b(j) / std::sqrt(f.s2 * f.Sinv(j, j));
    }
    t(k) = f.c0 / std::sqrt(f.s2 * f.interceptFactor);
    for (int j = 0; j <= k; ++j) {
        stdt(j) = 100.0 * StudentTConfidence(t(j), df);
    }
    const double fCalc = ((f.SST - f.SSE) / f.SSE) * df / k;
    const double dpReg = std::sqrt(f.s2);
    const double dpEst = std::sqrt(f.SSEraw / df);
    const FitLR::ResidualBands bands = FitLR::Bands(f.e, dpReg);
    const double corrEst = f.R2est >= 0.0 ? std::sqrt(f.R2est) : -std::sqrt(-f.R2est);
    const bool finite = std::isfinite(fCalc) && std::isfinite(dpEst) && t.allFinite();
    if (!finite) {
        result.status = RefitStatus::Degenerate;
        return result;
    }
    // Durbin-Watson, only for a position that orders the rows.
    const bool dw = rl.CalculadoDW && rl.VarDW >= 0 && rl.VarDW <= k;
    double d = 0.0;
    if (dw) {
        // Fitted values as the test itself computes them, X b + c: rows with
        // the same regressors get the same key and keep their order, where
        // the factorisation's fitted values differ in their last bits and
        // would order such rows by rounding.
        const Eigen::VectorXd keys = rl.VarDW == k ? Eigen::VectorXd((X * f.b).array() + f.c0)
                                                   : Eigen::VectorXd(X.col(rl.VarDW));
        d = DurbinWatsonStatistic(std::span<const double>(keys.data(), keys.size()),
                                  std::span<const double>(f.e.data(), f.e.size()));
    }

    rl.EQ(sel, eq) = CodeOf(Transformation::Power);
    rl.grau(sel, eq) = p;
    for (int j = 0; j < k; ++j) {
        rl.b(j, eq) = f.b(j);
    }
    rl.b(k, eq) = f.c0;
    for (int j = 0; j <= k; ++j) {
        rl.t(j, eq) = t(j);
        rl.stdt(j, eq) = stdt(j);
    }
    rl.CorrReg(eq, 0) = std::sqrt(f.R2);
    rl.CorrEst(eq, 0) = corrEst;
    rl.FCalc(eq, 0) = fCalc;
    rl.ProbF(eq, 0) = FisherCdf(fCalc, k, df);
    rl.DPReg(eq, 0) = dpReg;
    rl.DPEst(eq, 0) = dpEst;
    for (int r = 0; r < 3; ++r) {
        rl.Normalidade(r, eq) = bands.pct[r];
    }
    rl.nOutliers(eq) = bands.nOutliers;
    if (dw) {
        rl.DW(rl.VarDW, eq) = d;
    }
    Eigen::Index i = 0;
    for (auto& row : data.m_Linhas) {
        if (!row || row->m_bNaoConsiderado) {
            continue;
        }
        if (row->m_ValoresEq.size() <= eq) {
            row->m_ValoresEq.conservativeResizeLike(Eigen::VectorXd::Zero(eq + 1));
        }
        row->m_ValoresEq(eq) = f.e(i++);
    }
    result.status = RefitStatus::Stored;
    return result;
}
