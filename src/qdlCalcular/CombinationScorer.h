#pragma once

#include "qdlCalcular/FitLR.h"

#include <Eigen/Core>
#include <Eigen/LU>

#include <map>
#include <vector>

// Scores code combinations of one data set as FitLR::Fit would, bit for bit,
// without the statistics. Each raw column is transformed once per code;
// moving from one regressor combination to the next recomputes only the
// mean, the centred column and the row and column of A of each regressor
// whose code changed (with the fit's own kernels), then A's inverse. The
// regressor stage serves every dependent code of the combination, and what
// depends on the dependent column alone is computed once per code. Every
// quantity goes through the same operations, in the same order, as in
// FitLR::PrepareRegressors and FitLR::ScoreDependent.
class CombinationScorer {
public:
    // raw: n x p untransformed values, dependent variable last; kept by
    // reference. depGrau: the dependent variable's exponent in the work record.
    CombinationScorer(const Eigen::MatrixXd& raw, double depGrau);

    // Regressor codes (p - 1) of the next combinations to score.
    void SetRegressors(const Eigen::VectorXi& codes);

    // Score of the current regressors with the dependent variable under
    // depCode: CorrEst (seleMod) or CorrReg, NaN when the fit is degenerate.
    double Score(int depCode, bool seleMod);

    // The transformed column of position j under code (computed once).
    const Eigen::MatrixXd& Column(Eigen::Index j, int code);

private:
    const Eigen::MatrixXd& m_Raw;
    std::vector<std::map<int, Eigen::MatrixXd>> m_Columns;
    // A transformed dependent column with what depends on it alone.
    struct Dependent {
        Eigen::VectorXd y;
        double ybar = 0.0;
        Eigen::VectorXd yc;  // y - ybar
        double SST = 0.0;
    };
    const Dependent& DependentColumn(int code);

    double m_DepGrau;
    Eigen::VectorXd m_Yraw;
    double m_SSTraw = 0.0;
    std::map<int, Dependent> m_Dependent;
    Eigen::FullPivLU<Eigen::MatrixXd> m_LU;  // reused: same algorithm, no new work areas
    Eigen::MatrixXd m_AinvT;
    Eigen::VectorXd m_g, m_b, m_acc, m_yhat, m_res, m_yhatRaw, m_resRaw;
    Eigen::MatrixXd m_X;
    std::vector<bool> m_Changed;
    Eigen::VectorXi m_Current;
    bool m_Ready = false;
    FitLR::RegressorStage m_Stage;
};
