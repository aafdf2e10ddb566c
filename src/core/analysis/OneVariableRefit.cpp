/*
 * Searches for a power of one variable that betters a linear equation, then refits the whole
 * equation with it. RefitOneVariable drives the search with FitCentred, which supplies the
 * criterion at each exponent, and hands the power found to RefitEquation. That one works in a
 * private one-equation record and leaves the model untouched; StoreEquationRefit then copies
 * column 0 of the record into column eq, and only for a refit whose status is Stored. Residuals go
 * into the data rows by a separate call to StoreEquationResiduals, since RefitOneVariable receives
 * the data as const.
 */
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
#include "core/numeric/NumericKernels.h"
#include "core/qdlCalcular/FitLR.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

CentredFit FitCentred(const Eigen::MatrixXd& X, const Eigen::VectorXd& y,
                      const Eigen::VectorXd& yraw, int depCode, double pdep)
{
    CentredFit f;
    const Eigen::Index n = X.rows();
    const Eigen::Index k = X.cols();
    const LeastSquares qr(X);
    // A length mismatch, or a failed factorisation other than Singular, comes out as Degenerate.
    // The dependent columns are copied in either case.
    if (qr.Status() != LeastSquaresStatus::Ok || y.size() != n || yraw.size() != n) {
        f.status = qr.Status() == LeastSquaresStatus::Singular ? CentredFitStatus::Singular
                                                                : CentredFitStatus::Degenerate;
        for (const Eigen::Index j : qr.DependentColumns()) {
            f.dependent.push_back(static_cast<int>(j));
        }
        return f;
    }
    // A power can make y infinite or NaN (zero to a negative exponent, a negative value to a
    // fractional one); such a column stops here, before the solve.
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
    // With df = 0 or SST = 0 these floating-point divisions give infinity or NaN instead of
    // stopping the program. The status set at the end catches both cases, so the figures count
    // only when it is Ok. For n = 10 and k = 3, df is 6.
    f.s2 = f.SSE / static_cast<double>(df);
    f.R2 = (f.SST - f.SSE) / f.SST;
    const double yrawBar = yraw.sum() / static_cast<double>(n);
    const double SSTraw = (yraw.array() - yrawBar).square().sum();
    // R2est is measured on the untransformed scale, so each fitted value first goes back through
    // the inverse of the dependent variable's transformation. With SSTraw = 200 and SSEraw = 50 it
    // is 0.75, whatever R2 says on the regression scale.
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
    // Written as !(SST > 0) so that a NaN SST counts as degenerate too, which SST <= 0 would let
    // through.
    f.status = (df < 1 || !(f.SST > 0.0) || !finite) ? CentredFitStatus::Degenerate
                                                      : CentredFitStatus::Ok;
    return f;
}

namespace {

// The refit's preconditions, checked before anything is touched.
bool Usable(const dadoModelo& model, const CDados_Ameldo& data, int eq)
{
    const dadoRL& rl = model.m_RL;
    const Eigen::Index p = rl.NvConsid;
    if (!ModelChecks::LinearResults(model, eq).Ok() || p < 2) {
        return false;
    }
    // The dependent variable must hold the last enabled position: the code below reads it at k = p
    // - 1 and takes positions 0 to k - 1 as regressors.
    if (model.GetEnabledVarPos(rl.VarDep) != p - 1) {
        return false;
    }
    // Leaves at least one residual degree of freedom: with p = 4 (three regressors), 4 rows are
    // refused and 5 pass with n - k - 1 = 1.
    if (static_cast<long long>(rl.NdConsid) <= static_cast<long long>(p)) {  // n > k + 1
        return false;
    }
    for (Eigen::Index j = 0; j < p; ++j) {
        if (!IsTransformationCode(rl.EQ(j, eq))) {
            return false;
        }
    }
    return ModelChecks::Data(model, data).Ok();
}

// The regressors and the dependent variable over the considered rows,
// untransformed.
bool RawColumns(const dadoModelo& model, const CDados_Ameldo& data, Eigen::MatrixXd& Xraw,
                Eigen::VectorXd& yraw)
{
    const int n = model.m_RL.NdConsid;
    const int k = model.m_RL.NvConsid - 1;
    NEWMAT::Matrix Xn(n, k);
    NEWMAT::ColumnVector yn(n);
    // Whatever the builders throw becomes false, which the callers turn into BadModel. Xraw and
    // yraw are assigned only after both builds succeed.
    try {
        BuildRawXMatrix(Xn, &model, &data);
        BuildYVector(yn, &model, &data, true);
    } catch (...) {
        return false;
    }
    Xraw = ToEigen(Xn);
    yraw = ToEigen(yn);
    return true;
}

// raw under a transformation.
Eigen::VectorXd Transformed(const Eigen::Ref<const Eigen::VectorXd>& raw, int code, double p)
{
    Eigen::VectorXd out = Eigen::VectorXd::Zero(raw.size());
    TransformColumn(raw, out, code, p);
    return out;
}

// Raises every element to p without screening the results. An exponent of 0 gives a column of
// ones, which as a regressor merely repeats the constant.
Eigen::VectorXd Power(const Eigen::VectorXd& v, double p)
{
    Eigen::VectorXd out(v.size());
    for (Eigen::Index i = 0; i < v.size(); ++i) {
        out(i) = std::pow(v(i), p);
    }
    return out;
}

// A record of one equation with p positions, shaped as the fit checks it.
void ShapeWork(dadoRL& w, const dadoRL& rl, const Eigen::VectorXi& codes, const Eigen::VectorXd& grau)
{
    const Eigen::Index p = rl.NvConsid;
    w.Calculado = 1;
    w.Ne = 1;
    w.NeSelec = 0;
    w.NdConsid = rl.NdConsid;
    w.NvConsid = rl.NvConsid;
    w.EQ = codes;
    w.grau = grau;
    for (Eigen::MatrixXd* m : {&w.b, &w.t, &w.stdt}) {
        m->setZero(p, 1);
    }
    w.Normalidade.setZero(3, 1);
    w.nOutliers.setZero(1);
    for (Eigen::MatrixXd* a :
         {&w.SQRes, &w.SQTot, &w.EstatEq3, &w.EstatEq4, &w.FCalc, &w.CorrReg, &w.EstatEq7,
          &w.DPReg, &w.ProbF, &w.EstatEq10, &w.EstatEq11, &w.EstatEq12, &w.EstatEq13,
          &w.EstatEq14, &w.CorrEst, &w.EstatEq16, &w.DPEst}) {
        a->setZero(1, 1);
    }
}

// Makes cell (rows - 1, col) of m exist, keeping what it held.
void Hold(Eigen::MatrixXd& m, Eigen::Index rows, Eigen::Index col)
{
    // Neither dimension ever shrinks and new cells are zero: a 3 x 2 table asked for 5 rows and
    // column 4 becomes 5 x 5 with its old 3 x 2 corner intact.
    if (m.rows() < rows || m.cols() <= col) {
        m.conservativeResizeLike(
            Eigen::MatrixXd::Zero(std::max(m.rows(), rows), std::max(m.cols(), col + 1)));
    }
}

}  // namespace

EquationRefit RefitEquation(const dadoModelo& model, const CDados_Ameldo& data, int eq,
                            std::span<const PowerChange> powers)
{
    EquationRefit r;
    if (!Usable(model, data, eq)) {
        return r;
    }
    const dadoRL& rl = model.m_RL;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index p = rl.NvConsid;
    const Eigen::Index k = p - 1;
    // Copies, so that the power changes below reach the fit without touching the model's own EQ
    // and grau. The work record carries them until StoreEquationRefit writes them back.
    Eigen::VectorXi codes = rl.EQ.col(eq).head(p);
    Eigen::VectorXd grau = rl.grau.col(eq).head(p);
    for (const PowerChange& change : powers) {
        // One position out of range refuses the whole refit; r still has its initial BadModel
        // status.
        if (change.position < 0 || change.position >= p) {
            return r;
        }
        codes(change.position) = CodeOf(Transformation::Power);
        grau(change.position) = change.exponent;
    }
    Eigen::MatrixXd Xraw;
    Eigen::VectorXd yraw;
    if (!RawColumns(model, data, Xraw, yraw)) {
        return r;
    }
    Eigen::MatrixXd X(n, k);
    for (Eigen::Index j = 0; j < k; ++j) {
        X.col(j) = Transformed(Xraw.col(j), codes(j), grau(j));
    }
    const Eigen::MatrixXd y = Transformed(yraw, codes(k), grau(k));
    // The statistics describe the untransformed columns, in enabled order with the dependent
    // variable last, matching the positions in codes and grau.
    Eigen::MatrixXd raw(n, p);
    raw << Xraw, yraw;
    Eigen::VectorXd mean, min, max;
    ColumnStatistics(raw, static_cast<int>(n), mean, min, max);

    dadoRL& w = r.work.m_RL;
    ShapeWork(w, rl, codes, grau);
    Eigen::VectorXd residualsRaw;
    std::vector<Eigen::Index> dependent;
    FitLR::FitStatus status = FitLR::FitStatus::Singular;
    try {
        status = FitLR::Fit(r.work, X, y, Xraw, Eigen::MatrixXd(yraw), r.residuals, residualsRaw,
                            mean, min, max, &dependent);
    } catch (const std::exception&) {
        r.status = RefitStatus::BadModel;
        return r;
    }
    if (status == FitLR::FitStatus::Singular) {
        r.status = RefitStatus::Singular;
        r.dependent.assign(dependent.begin(), dependent.end());
        return r;
    }
    // A Fitted status alone is not enough: an infinite or NaN coefficient, t, F, DPEst or CorrEst
    // makes the refit Degenerate, and the store functions then refuse it.
    const bool finite = w.b.allFinite() && w.t.allFinite() && std::isfinite(w.FCalc(0, 0)) &&
                        std::isfinite(w.DPEst(0, 0)) && std::isfinite(w.CorrEst(0, 0));
    if (status != FitLR::FitStatus::Fitted || !finite) {
        r.status = RefitStatus::Degenerate;
        return r;
    }
    // Durbin-Watson, only for a position that orders the rows.
    r.durbinWatson = rl.CalculadoDW && rl.VarDW >= 0 && rl.VarDW <= k;
    // VarDW equal to k means ordering by the fitted values; 0 to k - 1 means ordering by that
    // regressor, as transformed for the fit.
    if (r.durbinWatson) {
        // Fitted values as the test itself computes them, X b + c: rows with
        // the same regressors get the same key and keep their order, where
        // the factorisation's fitted values differ in their last bits and
        // would order such rows by rounding.
        const Eigen::VectorXd keys =
            rl.VarDW == k ? Eigen::VectorXd((X * w.b.col(0).head(k)).array() + w.b(k, 0))
                          : Eigen::VectorXd(X.col(rl.VarDW));
        r.dw = DurbinWatsonStatistic(std::span<const double>(keys.data(), keys.size()),
                                     std::span<const double>(r.residuals.data(), r.residuals.size()));
    }
    // Set last, so that no earlier return can pass for a complete refit. At this point the model
    // itself has not been written yet.
    r.status = RefitStatus::Stored;
    return r;
}

void StoreEquationRefit(dadoModelo& model, int eq, const EquationRefit& refit)
{
    dadoRL& rl = model.m_RL;
    const dadoRL& w = refit.work.m_RL;
    const Eigen::Index p = w.NvConsid;
    const Eigen::Index k = p - 1;
    // The model may have changed since the refit was made, so its variable count and its tables
    // are checked again before the first write. A refusal leaves the model as it was, without
    // telling the caller.
    if (refit.status != RefitStatus::Stored || p != rl.NvConsid ||
        !ModelChecks::LinearResults(model, eq).Ok()) {
        return;
    }
    // Only the first p rows of the column are replaced; a table with more rows keeps what lies
    // below them.
    rl.EQ.col(eq).head(p) = w.EQ.col(0);
    rl.grau.col(eq).head(p) = w.grau.col(0);
    rl.b.col(eq).head(p) = w.b.col(0);
    rl.t.col(eq).head(p) = w.t.col(0);
    rl.stdt.col(eq).head(p) = w.stdt.col(0);
    // These tables hold one row per equation, while the work record has a single one: for eq = 2,
    // SQRes(0, 0) of the work goes to SQRes(2, 0) of the model.
    for (Eigen::MatrixXd dadoRL::*series :
         {&dadoRL::SQRes, &dadoRL::SQTot, &dadoRL::CorrReg, &dadoRL::CorrEst, &dadoRL::FCalc,
          &dadoRL::ProbF, &dadoRL::DPReg, &dadoRL::DPEst}) {
        (rl.*series)(eq, 0) = (w.*series)(0, 0);
    }
    rl.Normalidade.col(eq).head(3) = w.Normalidade.col(0);
    rl.nOutliers(eq) = w.nOutliers(0);
    // The elasticity tables may be smaller than this equation needs, so they are grown before the
    // column is written. They take k rows, one per regressor.
    Hold(rl.crescReg, k, eq);
    Hold(rl.crescEst, k, eq);
    rl.crescReg.col(eq).head(k) = w.crescReg.col(0).head(k);
    rl.crescEst.col(eq).head(k) = w.crescEst.col(0).head(k);
    // Without a new statistic the DW cell keeps its former value.
    if (refit.durbinWatson) {
        rl.DW(rl.VarDW, eq) = refit.dw;
    }
}

void StoreEquationResiduals(CDados_Ameldo& data, int eq, const EquationRefit& refit)
{
    if (refit.status != RefitStatus::Stored || eq < 0) {
        return;
    }
    // Counts considered rows only, while the loop visits all of them: if the second of three rows
    // is not considered, residuals 0 and 1 go to rows 0 and 2. The considered flags must therefore
    // be the same as when the refit was made.
    Eigen::Index i = 0;
    for (auto& row : data.m_Linhas) {
        if (!row || row->m_bNaoConsiderado) {
            continue;
        }
        if (i >= refit.residuals.size()) {
            break;
        }
        // A row holding 2 values grows to 4 for eq = 3: the old ones stay, position 2 becomes zero
        // and position 3 takes the residual.
        if (row->m_ValoresEq.size() <= eq) {
            row->m_ValoresEq.conservativeResizeLike(Eigen::VectorXd::Zero(eq + 1));
        }
        row->m_ValoresEq(eq) = refit.residuals(i++);
    }
}

RefitResult RefitOneVariable(dadoModelo& model, const CDados_Ameldo& data, int eq, int sel,
                             const RefitOptions& options, const ProgressFn& progress)
{
    RefitResult result;
    if (!Usable(model, data, eq) || sel < 0 || sel >= model.m_RL.NvConsid) {
        return result;
    }
    const dadoRL& rl = model.m_RL;
    const int k = rl.NvConsid - 1;
    const bool dependent = sel == k;

    // X with the selected regressor raw; y transformed, or raw when the
    // dependent variable is the one searched.
    Eigen::MatrixXd X;
    Eigen::VectorXd yraw;
    if (!RawColumns(model, data, X, yraw)) {
        return result;
    }
    // When the dependent variable is searched, sel is k and no j equals it, so every regressor is
    // transformed here.
    for (Eigen::Index j = 0; j < k; ++j) {
        if (j != sel) {
            X.col(j) = Transformed(X.col(j), rl.EQ(j, eq), rl.grau(j, eq));
        }
    }
    const Eigen::VectorXd y = dependent ? yraw : Transformed(yraw, rl.EQ(k, eq), rl.grau(k, eq));
    // A separate copy of the raw column, needed because fitAt overwrites X.col(sel) at each trial.
    const Eigen::VectorXd v = dependent ? y : Eigen::VectorXd(X.col(sel));

    // The fit at exponent p: the dependent variable goes back as y^(1/p)
    // when it is the one searched (code 0 while searching).
    const int depCode = dependent ? 0 : rl.EQ(k, eq);
    // Each trial raises v itself, not the column left by the trial before, so powers do not
    // compound: 2 followed by 3 gives v^3, not v^6.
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
            // The criterion tells the search only that the design is singular; the columns
            // involved are kept outside it, for the result of a search that ends as Singular.
            lastDependent = f.dependent;
            return ExponentCriterion::Singular();
        }
        return options.seleMod ? f.R2est : f.R2;
    };

    const ExponentStartInfo start = ExponentStart(rl.EQ(sel, eq), rl.grau(sel, eq));
    // The stored figures are correlations, while the criterion is a determination coefficient,
    // hence the square passed to the search: 0.9 becomes 0.81.
    const double current = options.seleMod ? rl.CorrEst(eq, 0) : rl.CorrReg(eq, 0);
    const ExponentSearchResult search =
        RunExponentSearch({start.p0, start.downwards, options.increment, options.step},
                          current * current, criterion, progress);
    // Filled in before the status is examined, so that a cancelled or unchanged search also
    // reports its exponent and accepted steps.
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

    // The equation with the power found, refitted in full before anything
    // is kept.
    const PowerChange change{sel, search.p};
    // The model still holds the old transformation here, so the power found is passed as a change.
    // This fuller fit may fail where the search's fit did not; its status then goes to the caller
    // and nothing is stored.
    const EquationRefit refit = RefitEquation(model, data, eq, std::span<const PowerChange>(&change, 1));
    if (refit.status != RefitStatus::Stored) {
        result.status = refit.status;
        result.dependent = refit.dependent;
        return result;
    }
    StoreEquationRefit(model, eq, refit);
    result.status = RefitStatus::Stored;
    return result;
}
