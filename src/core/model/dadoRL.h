#pragma once

#include <Eigen/Core>

// Counts of a model and the results of the linear-regression search.
//
// Rows of the equation-by-variable matrices are enabled positions; whenever
// results are present the dependent variable is the last enabled one, so
// row NvConsid - 1 holds its transformation in EQ/grau and the intercept in
// b/t/stdt. Columns are equations, best first.
struct dadoRL {
    int Calculado = 0;
    int NeSelec = 0;
    int Ne = 0;
    int Nv = 0;
    int NvNum = 0;
    int NvConsid = 0;
    int Nd = 0;
    int NdConsid = 0;
    int NdProj = 0;
    int NdValid = 0;
    int ProjAtual = 0;  // projection row the projection form shows first
    // Frequency classes chosen per enabled position while the model is open;
    // never written to the model file (only its key is).
    Eigen::VectorXi nClasses;
    int VarDep = 0;     // table index of the dependent variable, -1 none
    int Reservado1 = 0;
    int Reservado2 = 0;
    int Reservado3 = 0;
    int VarDW = 0;      // ordering position of the last Durbin-Watson test, -1 none
    bool CalculadoDW = false;
    bool Reservado4 = false;
    Eigen::MatrixXi EQ;           // transformation code by (position, equation)
    Eigen::MatrixXd Normalidade;  // 3 x Ne: % of standardised residuals within 1, 1.64, 1.96
    Eigen::VectorXi Reservado5;
    Eigen::VectorXi Reservado6;
    Eigen::VectorXi nOutliers;    // per equation: |standardised residual| > 2
    Eigen::MatrixXd t;
    Eigen::MatrixXd b;            // regressors in regression-matrix order, then the intercept
    Eigen::MatrixXd stdt;         // 100 (1 - 2 P(T > |t|))
    Eigen::MatrixXd DW;
    Eigen::MatrixXd grau;         // exponent of the power transformation
    Eigen::MatrixXd crescReg;
    Eigen::MatrixXd crescEst;
    // Per-equation statistics, each Ne x 1.
    Eigen::MatrixXd SQRes;
    Eigen::MatrixXd SQTot;
    Eigen::MatrixXd EstatEq3;
    Eigen::MatrixXd EstatEq4;
    Eigen::MatrixXd FCalc;
    Eigen::MatrixXd CorrReg;
    Eigen::MatrixXd EstatEq7;
    Eigen::MatrixXd DPReg;
    Eigen::MatrixXd ProbF;
    Eigen::MatrixXd EstatEq10;
    Eigen::MatrixXd EstatEq11;
    Eigen::MatrixXd EstatEq12;
    Eigen::MatrixXd EstatEq13;
    Eigen::MatrixXd EstatEq14;
    Eigen::MatrixXd CorrEst;
    Eigen::MatrixXd EstatEq16;
    Eigen::MatrixXd DPEst;
};
