#pragma once

#include <Eigen/Core>

#include <vector>

struct dadoModelo;
struct dadoRL;
struct dadoCandidato;

// The linear-regression search object. The members here act only on their
// arguments: the least-squares fit with its statistics, split into stages
// that the search may run on their own, and the keeping and writing back of
// the ranked equations.
//
// Notation of the fit: n considered rows, p enabled variables (the dependent
// one last), k = p - 1 regressors, eq the equation column being filled.
class FitLR {
public:
    // What depends on the regressors only; shared by every dependent column
    // tried with the same regressor codes.
    struct RegressorStage {
        Eigen::VectorXd xbar;          // column means of X (k)
        Eigen::MatrixXd Zc;            // X with every row minus xbar (n x k)
        Eigen::MatrixXd A;             // Zc' Zc (k x k)
        Eigen::MatrixXd Ainv;          // full-pivot LU inverse of A, unchecked
        Eigen::VectorXd diagAinv;      // diagonal of Ainv (k)
        double xbarAinvXbar = 0.0;     // xbar' Ainv xbar, the intercept's variance factor
        Eigen::VectorXd meanPoint;     // reference point of the growth figures (k)
        Eigen::MatrixXd movedPoints;   // column j: meanPoint with regressor j moved (k x k)
    };

    // The fit of one transformed dependent column against the regressors.
    struct ScoreStage {
        double ybar = 0.0;
        double SST = 0.0;              // sum of squares of y about ybar
        Eigen::VectorXd b;             // slopes (k)
        double b0 = 0.0;               // intercept
        Eigen::VectorXd yhat;          // fitted values, regression scale (n)
        Eigen::VectorXd residuals;     // y - yhat (n)
        double SSE = 0.0;
        double s2 = 0.0;               // SSE / (n - p)
        double corrReg = 0.0;          // R = sqrt((SST - SSE) / SST)
        Eigen::VectorXd yhatRaw;       // fitted values, estimate scale (n)
        Eigen::VectorXd residualsRaw;  // yraw - yhatRaw (n)
        double SSEraw = 0.0;
        double corrEst = 0.0;          // signed root of 1 - SSEraw / SSTraw
        double fCalc = 0.0;            // ((SST - SSE) / k) / (SSE / (n - k - 1))
        bool degenerate = false;       // F not finite or negative, or n - p < 1
    };

    // Share of standardised residuals |r / s| within 1, 1.64 and 1.96 as whole
    // percentages truncated toward zero (cumulative), and the count beyond 2.
    struct ResidualBands {
        double pct[3] = {0.0, 0.0, 0.0};
        int nOutliers = 0;
    };

    struct StatisticsStage {
        Eigen::VectorXd t;             // slopes then intercept (p)
        Eigen::VectorXd stdt;          // 100 (1 - two-sided p) of each t, df n - p (p)
        double probF = 0.0;            // lower-tail F CDF at fCalc; NaN when degenerate
        double dpReg = 0.0;            // sqrt(s2)
        double dpEst = 0.0;            // sqrt(SSEraw / (n - p))
        ResidualBands bands;
        Eigen::VectorXd crescReg;      // relative change of the estimate per regressor (k)
        Eigen::VectorXd crescEst;
    };

    // Regressor stage. codes/grau: the regressors' transformation codes and
    // exponents (k). mean, min, max: untransformed statistics of the p enabled
    // variables; the mean entry of a two-valued regressor is set to its min.
    // Throws std::length_error when the sizes disagree.
    static void PrepareRegressors(const Eigen::MatrixXd& X, const Eigen::MatrixXd& Xraw,
                                  const Eigen::VectorXi& codes, const Eigen::VectorXd& grau,
                                  Eigen::VectorXd& mean, const Eigen::VectorXd& min,
                                  const Eigen::VectorXd& max, RegressorStage& stage);

    // Score stage for one dependent column y (transformed by depCode, with
    // exponent depGrau for the power code) and its raw values yraw. Throws
    // std::length_error when the sizes disagree.
    static void ScoreDependent(const RegressorStage& regressors, const Eigen::MatrixXd& X,
                               const Eigen::MatrixXd& y, const Eigen::MatrixXd& yraw,
                               int depCode, double depGrau, ScoreStage& score);

    // Statistics stage: tests, deviations, residual bands and growth figures.
    static void ComputeStatistics(const RegressorStage& regressors, const ScoreStage& score,
                                  int depCode, double depGrau, StatisticsStage& stats);

    static ResidualBands Bands(const Eigen::VectorXd& residuals, double dpReg);

    // Fits column NeSelec of the work record. Returns false for a degenerate
    // fit (exact fit, constant dependent column, negative F by rounding, no
    // residual degree of freedom): everything computed is stored and ProbF is
    // NaN. Throws std::length_error, before writing anything, when the
    // record's arrays or the inputs do not have the shapes the fit needs.
    static bool Fit(dadoModelo& work, const Eigen::MatrixXd& X, const Eigen::MatrixXd& y,
                    const Eigen::MatrixXd& Xraw, const Eigen::MatrixXd& yraw,
                    Eigen::VectorXd& residuals, Eigen::VectorXd& residualsRaw,
                    Eigen::VectorXd& mean, const Eigen::VectorXd& min,
                    const Eigen::VectorXd& max);

    // Copies equation column eq of the work record into the record in slot.
    // eq outside 0..Ne-1: nothing changes. slot outside the list:
    // std::out_of_range.
    static void InsertCandidate(std::vector<dadoCandidato*>& list, unsigned slot,
                                const dadoRL& work, int eq);

    // Replaces the equations of target by the records in list order. An empty
    // list leaves target unchanged.
    static void WriteResults(dadoRL& target, const std::vector<dadoCandidato*>& list);
};
