#pragma once

#include "core/analysis/ExponentSearch.h"

#include <Eigen/Core>

#include <vector>

struct dadoModelo;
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

struct RefitResult {
    RefitStatus status = RefitStatus::BadModel;
    double p = 1.0;
    int iterations = 0;  // accepted steps
    // Singular: the enabled positions of the regressors in the dependence
    // last met (empty when it could not be told), for the user's message.
    std::vector<int> dependent;
};

// Searches the power of the enabled position sel (the dependent when sel is
// the last one) of equation NeSelec and, when the search ends elsewhere than
// where it started, refits the equation and writes it back: EQ(sel) 0 and
// grau(sel) p; b, t and stdt of every row (the constant's refreshed too);
// CorrReg, CorrEst, FCalc, ProbF, DPReg, DPEst, Normalidade, nOutliers; the
// residual of every considered row (its m_ValoresEq grown as needed); and
// DW(VarDW) when CalculadoDW is set and VarDW is a position. Any other
// outcome leaves the record and the rows exactly as they were.
RefitResult RefitOneVariable(dadoModelo& model, CDados_Ameldo& data, int sel,
                             const RefitOptions& options, const ProgressFn& progress = {});
