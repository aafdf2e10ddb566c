#pragma once

#include "core/qdlCalcular/FitLR.h"

#include <Eigen/Core>
#include <Eigen/LU>

#include <map>
#include <memory>
#include <vector>

// Scores code combinations of one data set on the fit's fast route
// (FitLR::FastScore), bit for bit. Each raw column is transformed once per code, with
// its mean and centred column. An entry of A (Zc_i' Zc_j) and of Zc' yc
// depends only on the two columns and their codes, so each such product is
// computed once per pair of (position, code) and looked up afterwards;
// moving from one regressor combination to the next then costs the lookups
// and A's inverse. Every quantity goes through the same operations, in the
// same order, as in FitLR::CentreRegressors and FitLR::ScoreDependent.
class CombinationScorer {
public:
    // raw: n x p untransformed values, dependent variable last; kept by
    // reference. depGrau: the dependent variable's exponent in the work record.
    CombinationScorer(const Eigen::MatrixXd& raw, double depGrau);

    // Regressor codes (p - 1) of the next combinations to score.
    void SetRegressors(const Eigen::Ref<const Eigen::VectorXi>& codes);

    // Score of the current regressors with the dependent variable under
    // depCode: CorrEst (seleMod) or CorrReg, NaN when the fit is degenerate.
    double Score(int depCode, bool seleMod);

    // A scorer of the same data that shares the columns `prepared` has
    // transformed in Prepare (they are only read from then on, so scorers
    // on other threads may share them) and starts with no regressors set.
    // Not to be called while `prepared` is in use on another thread.
    CombinationScorer(const CombinationScorer& prepared);
    CombinationScorer& operator=(const CombinationScorer&) = delete;

    // Transforms now every column a search over these codes will ask for
    // (a position with a fixed code only under it, the others under each of
    // codes), so that scoring allocates nothing afterwards.
    void Prepare(const Eigen::VectorXi& fixed, const std::vector<int>& codes);

    // A lower bound of the pivot ratio (smallest over largest |R_ii|) that
    // LeastSquares's column-pivoted QR finds on the current regressors, from
    // A and its inverse alone; 0 when they cannot vouch for one. A bound
    // above the rank tolerance means the QR would call the regressors of
    // full rank, so it need not run. The bound allows for the rounding of
    // A, of the inverse, of LeastSquares's own centring and scaling, and of
    // the QR itself (backward error c n k epsilon); see the .cpp.
    double PivotRatioFloor();

    // Column j under code, as FitLR::TransformColumn gives it (n x 1).
    const Eigen::MatrixXd& Column(Eigen::Index j, int code) { return Get(j, code).x; }

private:
    // A transformed column with what depends on it alone.
    struct Centred {
        int id = 0;           // index into the product table
        Eigen::MatrixXd x;    // n x 1
        double mean = 0.0;    // Sum(x) / n
        Eigen::VectorXd c;    // x - mean
        double cc = 0.0;      // c' c
        double absMean = 0.0; // Sum(|x|) / n: how far a rounded mean can stray
    };
    const Centred& Get(Eigen::Index j, int code);
    // Dot(a.c, b.c), computed on first use (the product commutes exactly).
    double Product(const Centred& a, const Centred& b);
    // Slopes b of the current regressors against dep; returns the intercept.
    double Slopes(const Centred& dep, Eigen::VectorXd& b);

    using ColumnSet = std::vector<std::map<int, Centred>>;
    const Eigen::MatrixXd& m_Raw;
    std::shared_ptr<const ColumnSet> m_Prepared;  // Prepare's columns, shared by copies
    ColumnSet m_Columns;                          // any asked for since, this scorer's own
    int m_Ids = 0;
    int m_TableSize = 0;
    std::vector<double> m_Products;
    std::vector<unsigned char> m_Known;

    double m_DepGrau;
    Eigen::VectorXd m_Yraw;
    double m_SSTraw = 0.0;
    Eigen::FullPivLU<Eigen::MatrixXd> m_LU;  // where SmallLuInverse declines; reused
    Eigen::MatrixXd m_A, m_Ainv;
    Eigen::MatrixXd m_B, m_Binv;  // PivotRatioFloor's unit-scaled A and inverse
    Eigen::VectorXd m_Unit;       // 1 / sqrt(cc) of each current regressor
    Eigen::VectorXd m_xbar, m_g, m_b, m_yhat;
    Eigen::VectorXd m_Exp;  // exp of the fitted values (ln code)
    std::vector<const Centred*> m_Regressors;
    std::vector<const double*> m_XCols;  // x of each current regressor
    Eigen::VectorXi m_Current;
    bool m_Ready = false;
};
