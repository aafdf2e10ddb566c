#pragma once

#include "core/analysis/ExponentSearch.h"
#include "core/model/dadoModelo.h"

#include <Eigen/Core>

#include <span>
#include <vector>

class CDados_Ameldo;

// The centred least-squares fit with a constant that the exponent search
// and its refit use, on the program's one fit (LeastSquares, QR with the
// explicit rank rule): X n x k regressors, y the dependent column on the
// regression scale, yraw on the untransformed one, depCode and pdep its
// transformation for the fitted values' way back.
enum class CentredFitStatus {
    Ok,
    Singular,    // the regressors are linearly dependent: nothing computed
    Degenerate,  // SST = 0, no residual degree of freedom, or a non-finite figure
};

struct CentredFit {
    CentredFitStatus status = CentredFitStatus::Singular;
    Eigen::VectorXd b;       // slopes (k)
    double c0 = 0.0;         // constant
    Eigen::VectorXd yhat;    // fitted values, regression scale
    Eigen::VectorXd e;       // residuals y - yhat
    double SSE = 0.0, SST = 0.0;
    double s2 = 0.0;         // SSE / (n - k - 1)
    double R2 = 0.0;         // (SST - SSE) / SST
    double R2est = 0.0;      // (SSTraw - SSEraw) / SSTraw
    double SSEraw = 0.0;
    Eigen::MatrixXd Sinv;    // (Xc'Xc)^-1
    double interceptFactor = 0.0;  // 1/n + xbar' Sinv xbar
    std::vector<int> dependent;    // Singular: the regressors in the dependence
};

CentredFit FitCentred(const Eigen::MatrixXd& X, const Eigen::VectorXd& y,
                      const Eigen::VectorXd& yraw, int depCode, double pdep);

struct RefitOptions {
    double increment = 1.0;
    double step = 0.1;
    bool seleMod = false;  // criterion R²est instead of R²
};

enum class RefitStatus {
    Stored,        // the equation now holds the power p of the variable
    Unchanged,     // no step was accepted
    InvalidSteps,  // trunc(increment / step) <= 0
    Singular,      // the design is singular at every exponent tried, or at the one found
    Degenerate,    // the final fit has SST = 0 or a non-finite figure
    BadModel,      // the record does not satisfy the refit's preconditions
    Cancelled,
};

// Every figure of one equation refitted under the transformations its own
// EQ and grau columns hold, computed by the search's accurate fit
// (FitLR::Fit), so that a refitted equation reads as if the search had
// found it: slopes and constant, t and stdt, SQRes, SQTot, CorrReg, CorrEst,
// FCalc, ProbF, DPReg, DPEst, Normalidade, nOutliers, the elasticities
// crescReg and crescEst, the Durbin-Watson statistic of VarDW (when one is
// calculated) and the residual of every considered row.
struct EquationRefit {
    RefitStatus status = RefitStatus::BadModel;  // Stored when the figures below are whole
    std::vector<int> dependent;  // Singular: enabled positions in the dependence
    dadoModelo work;             // the figures, in equation column 0 of its m_RL
    bool durbinWatson = false;   // dw holds the statistic of VarDW
    double dw = 0.0;
    Eigen::VectorXd residuals;   // one per considered row, in row order
};

// A power x^exponent in place of the transformation of one enabled
// position (the dependent variable's when it is the last).
struct PowerChange {
    int position = 0;
    double exponent = 1.0;
};

// Equation eq of model refitted over data's considered rows, with powers in
// place of their positions' transformations (a later change of the same
// position wins); nothing is written. BadModel when the record does not
// hold a fitted equation eq with the dependent variable last and more
// considered rows than variables, or a position is not one of its;
// Singular or Degenerate when the fit has no whole, finite result.
EquationRefit RefitEquation(const dadoModelo& model, const CDados_Ameldo& data, int eq,
                            std::span<const PowerChange> powers = {});

// Writes a refit of Stored status into column eq of model's tables (EQ and
// grau included) and the residuals into the rows' values of equation eq
// (each row's m_ValoresEq grown as needed); rows not considered keep theirs.
void StoreEquationRefit(dadoModelo& model, int eq, const EquationRefit& refit);
void StoreEquationResiduals(CDados_Ameldo& data, int eq, const EquationRefit& refit);

struct RefitResult {
    RefitStatus status = RefitStatus::BadModel;
    double p = 1.0;
    int iterations = 0;  // accepted steps
    // Singular: the enabled positions of the regressors in the dependence
    // last met (empty when it could not be told), for the user's message.
    std::vector<int> dependent;
};

// Searches the power of the enabled position sel (the dependent when sel is
// the last one) of equation eq over data's considered rows and, when the
// search ends elsewhere than where it started, refits the equation with
// x^p in place of sel's transformation (RefitEquation) and stores it in
// model (StoreEquationRefit). The data rows are only read: their residuals
// are the owner's to write. Any other outcome leaves model exactly as it
// was.
RefitResult RefitOneVariable(dadoModelo& model, const CDados_Ameldo& data, int eq, int sel,
                             const RefitOptions& options, const ProgressFn& progress = {});
