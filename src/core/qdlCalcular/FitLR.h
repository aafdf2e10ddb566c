#pragma once

#include "core/model/SearchSummary.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/KeptList.h"

#include <Eigen/Core>

#include <cstdint>
#include <vector>

class CDados_Ameldo;
class CombinationScorer;
class LeastSquares;
class SearchProgress;
struct dadoCandidato;
class WorkerPool;

// The linear-regression search object. Built from copies of a model's parts
// and of its data set's raw matrices, it tries the allowed transformation
// combinations (Search), keeps the best equations and writes them back into
// a model (WriteBack). The static members act only on their arguments: the
// least-squares fit with its statistics, split into stages that the search
// may run on their own, and the keeping and writing back of ranked equations.
//
// Notation of the fit: n considered rows, p enabled variables (the dependent
// one last), k = p - 1 regressors, eq the equation column being filled.
//
// Two routes to the same equation. The search scores every combination on
// the fast route, the centred cross-product A = Zc'Zc and its inverse
// (CentreRegressors, ScoreDependent), which is enough to rank them. Every
// number that is stored or shown comes from the accurate route, Fit, on
// the QR factorisation of LeastSquares: the kept equations are refitted
// there once the search ends, and ranked by the refit's scores.
class FitLR {
public:
    enum class Outcome { Done, Cancelled };
    // Fit's result. Singular: the centred regressors are linearly dependent
    // under the rank rule of LeastSquares (or a regressor value is not
    // finite); nothing was written.
    enum class FitStatus { Fitted, Degenerate, Singular };

    // Everything a search works on, prepared from the copies.
    struct Setup {
        dadoModelo work;          // its dadoRL: the model's, NeSelec 0, arrays grown
        dadoOpcoes options;       // the model's options, handed back unchanged
        Eigen::MatrixXd raw;      // n x p untransformed values, dependent last
        Eigen::MatrixXd rawX;     // n x (p - 1)
        Eigen::MatrixXd rawY;     // n x 1
        Eigen::VectorXd mean, min, max;  // of the p columns
        Eigen::VectorXi fixed;    // per position: 0 searched, else the code kept
        std::vector<int> codes;   // codes a searched position runs over: 1, then the flagged 2..7
        int metodo = 0;
        bool seleMod = false;
        int neModelos = 0;
    };

    FitLR() = default;
    // Copies the model's dadoRL, options and per-variable table and the data
    // set's raw data matrix, dependent column, regressor matrix, means,
    // minima and maxima (as BuildDataMatrix left them), then prepares the
    // search. Throws std::invalid_argument when they disagree in shape or
    // the model is not one the search can run on (see RunCalcula).
    FitLR(const dadoModelo& model, const CDados_Ameldo& data);
    ~FitLR();
    FitLR(const FitLR&) = delete;
    FitLR& operator=(const FitLR&) = delete;

    const Setup& GetSetup() const { return m_Setup; }
    // The counts of the last Search.
    const SearchSummary& Summary() const { return m_Summary; }
    const std::vector<dadoCandidato*>& Candidates() const { return m_Candidatos; }

    // Number of fits Search makes: K^f under Metodo 1 (f searched positions,
    // saturating at INT64_MAX); under Metodo 2 2·Kd with no searched
    // regressor, else K·Kd + (r - 1)(K - 1)·Kd, plus Kd when position 0 is
    // fixed (r searched regressors, Kd = K for a searched dependent, else 1).
    static std::int64_t PlannedFits(const Setup& setup);

    // Runs the enumeration, keeps the best neModelos equations and computes
    // their statistics. Touches only this object. threads: Metodo 1 scores
    // blocks of combinations on that many threads, merged in sequence order;
    // the result does not depend on it. Exceptions of a fit propagate.
    Outcome Search(SearchProgress& progress, int threads);

    // Ranks the kept equations and writes them into model (see Finish).
    void WriteBack(dadoModelo& model);

    // Search and, when it completes with something kept, WriteBack (a search
    // whose every combination is singular leaves model alone).
    Outcome Run(dadoModelo& model, SearchProgress& progress, int threads = 1);

    // Sorts list with CompareCandidates and writes it into model's dadoRL;
    // then Calculado 1, NeSelec 0, VarDep the table index of the last enabled
    // position, the options of setup copied back. The model changes only
    // when everything has been computed.
    static void Finish(dadoModelo& model, const Setup& setup, std::vector<dadoCandidato*>& list);

    // The raw columns of a data set under each code, transformed once
    // (TransformColumn) and kept for the following fits.
    class Columns {
    public:
        explicit Columns(const Eigen::MatrixXd& raw);
        const Eigen::VectorXd& Get(Eigen::Index j, int code);

    private:
        const Eigen::MatrixXd& m_Raw;
        std::vector<Eigen::VectorXd> m_Cache;  // position * 8 + code; empty until used
        Eigen::VectorXd m_Other;               // a code outside 0..7
    };

    // Fits codes (one per position) with Fit on setup's work record and,
    // unless singular, copies the equation into record. columns, when
    // given, holds setup.raw's transformed columns.
    static FitStatus FitInto(Setup& setup, const Eigen::VectorXi& codes, dadoCandidato& record,
                             Columns* columns = nullptr);

    // The rank rule of Fit on the regressors of setup's data under codes
    // (k regressor codes): true when singular. dependent, when given,
    // receives the positions in the dependence.
    static bool SingularRegressors(const Setup& setup, const Eigen::VectorXi& codes,
                                   std::vector<Eigen::Index>* dependent = nullptr,
                                   Columns* columns = nullptr);

    // The accurate refit of the kept entries on pool's threads, in the
    // entries' order: escore becomes the refit's score (CorrEst under
    // seleMod, else CorrReg; NaN when degenerate), ordem stays. Counts in
    // summary the refits whose score differs from the entry's fast score by
    // more than 1e-9 relatively, and drops (and counts as singular) any
    // entry the rank rule refuses. The caller owns the records.
    static std::vector<dadoCandidato*> RefitKept(Setup& setup,
                                                 const std::vector<KeptList::Entry>& entries,
                                                 WorkerPool& pool, SearchSummary& summary);

    // The fast route's score of one combination: xbar, Zc, A and A's inverse
    // (CentreRegressors) and the score stage; NaN when degenerate.
    static double FastScore(const Eigen::MatrixXd& X, const Eigen::MatrixXd& y,
                            const Eigen::MatrixXd& yraw, int depCode, double depGrau,
                            bool seleMod);

    // Every element of raw under a transformation code (exponent 1 for the
    // power code), as an n x 1 matrix.
    static Eigen::MatrixXd TransformColumn(const Eigen::Ref<const Eigen::VectorXd>& raw, int code);
    // What depends on the regressors only; shared by every dependent column
    // tried with the same regressor codes.
    struct RegressorStage {
        Eigen::VectorXd xbar;          // column means of X (k)
        Eigen::MatrixXd Zc;            // X with every row minus xbar (n x k)
        Eigen::MatrixXd A;             // Zc' Zc (k x k)
        Eigen::MatrixXd Ainv;          // A's inverse: full-pivot LU (fast route, unchecked) or QR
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

    // The fast route's regressor stage without the growth figures: xbar, Zc,
    // A and A's full-pivot LU inverse (unchecked; the search's rank test
    // runs only where an equation is about to be kept).
    static void CentreRegressors(const Eigen::MatrixXd& X, RegressorStage& stage);

    // Regressor stage. codes/grau: the regressors' transformation codes and
    // exponents (k). mean, min, max: untransformed statistics of the p enabled
    // variables; the mean entry of a two-valued regressor is set to its min.
    // Throws std::length_error when the sizes disagree.
    static void PrepareRegressors(const Eigen::MatrixXd& X, const Eigen::MatrixXd& Xraw,
                                  const Eigen::VectorXi& codes, const Eigen::VectorXd& grau,
                                  Eigen::VectorXd& mean, const Eigen::VectorXd& min,
                                  const Eigen::VectorXd& max, RegressorStage& stage);
    // The part of PrepareRegressors after A's inverse: the intercept's
    // variance factor and the growth figures' points, from xbar and Ainv.
    static void CompleteRegressors(const Eigen::MatrixXd& Xraw, const Eigen::VectorXi& codes,
                                   const Eigen::VectorXd& grau, Eigen::VectorXd& mean,
                                   const Eigen::VectorXd& min, const Eigen::VectorXd& max,
                                   RegressorStage& stage);

    // Score stage for one dependent column y (transformed by depCode, with
    // exponent depGrau for the power code) and its raw values yraw. Throws
    // std::length_error when the sizes disagree.
    static void ScoreDependent(const RegressorStage& regressors, const Eigen::MatrixXd& X,
                               const Eigen::MatrixXd& y, const Eigen::MatrixXd& yraw,
                               int depCode, double depGrau, ScoreStage& score);

    // Statistics stage: tests, deviations, residual bands and growth figures.
    static void ComputeStatistics(const RegressorStage& regressors, const ScoreStage& score,
                                  int depCode, double depGrau, StatisticsStage& stats);

    // The fit's inverse of one fitted value of the dependent column under
    // its code (exponent p): the estimate-scale value the scores compare.
    static double FittedValue(double y, int code, double p);
    // The same for every element of y, into out (resized).
    static void FittedValues(const Eigen::VectorXd& y, int code, double p, Eigen::VectorXd& out);

    static ResidualBands Bands(const Eigen::VectorXd& residuals, double dpReg);

    // Fits column NeSelec of the work record on the QR factorisation of
    // LeastSquares: slopes, intercept, residuals and A's inverse (R^-1 R^-T
    // on the pivoted, scaled columns, unscaled back) from there, every other
    // statistic from those. Singular: nothing is written, and dependent (when
    // given) receives the regressor positions in the dependence. Degenerate
    // (exact fit, constant dependent column, negative F by rounding, no
    // residual degree of freedom): everything computed is stored and ProbF
    // is NaN. mean: see PrepareRegressors (left alone when singular). Throws
    // std::length_error, before writing anything, when the record's arrays
    // or the inputs do not have the shapes the fit needs.
    static FitStatus Fit(dadoModelo& work, const Eigen::MatrixXd& X, const Eigen::MatrixXd& y,
                         const Eigen::MatrixXd& Xraw, const Eigen::MatrixXd& yraw,
                         Eigen::VectorXd& residuals, Eigen::VectorXd& residualsRaw,
                         Eigen::VectorXd& mean, const Eigen::VectorXd& min,
                         const Eigen::VectorXd& max,
                         std::vector<Eigen::Index>* dependent = nullptr);

    // Copies equation column eq of the work record into the record in slot.
    // eq outside 0..Ne-1: nothing changes. slot outside the list:
    // std::out_of_range.
    static void InsertCandidate(std::vector<dadoCandidato*>& list, unsigned slot,
                                const dadoRL& work, int eq);

    // Replaces the equations of target by the records in list order. An empty
    // list leaves target unchanged.
    static void WriteResults(dadoRL& target, const std::vector<dadoCandidato*>& list);

private:
    // Throws std::length_error when the work record cannot take equation
    // NeSelec.
    static void CheckWork(const dadoRL& rl);
    static void StoreEquation(dadoRL& rl, const ScoreStage& score, const StatisticsStage& stats);
    // The score stage after slopes, fitted values, residuals and SSE: s2, R,
    // the estimate scale, F and the degenerate flag.
    // SSTraw: RawTotal(yraw), the same for every fit of a search.
    static void FinishScore(const Eigen::MatrixXd& yraw, double SSTraw, int depCode,
                            double depGrau, Eigen::Index k, ScoreStage& score);
    // Sum of squares of the untransformed dependent variable about its mean.
    static double RawTotal(const Eigen::MatrixXd& yraw);
    // Fit's work once the regressors are factored (qr of status Ok) and the
    // inputs checked.
    static FitStatus FitFactored(dadoModelo& work, const LeastSquares& qr,
                                 const Eigen::VectorXd& y, const Eigen::MatrixXd& Xraw,
                                 const Eigen::MatrixXd& yraw, double SSTraw,
                                 Eigen::VectorXd& residuals,
                                 Eigen::VectorXd& residualsRaw, Eigen::VectorXd& mean,
                                 const Eigen::VectorXd& min, const Eigen::VectorXd& max);

    class Merger;
    // scorer: the calling thread's, prepared for the search's codes and
    // shared with the merger's rank test.
    Outcome SearchAll(Merger& merger, WorkerPool& pool, CombinationScorer& scorer);
    Outcome SearchSimplified(Merger& merger, CombinationScorer& scorer);

    Setup m_Setup;
    std::vector<dadoCandidato*> m_Candidatos;
    SearchSummary m_Summary;
};
