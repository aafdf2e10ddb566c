#pragma once

#include <Eigen/Core>

struct dadoModelo;

// The arithmetic of the value estimation of appraised items: the fitted value
// of each item with the 80 % confidence interval of the mean response and,
// for a dependent variable in logarithm, its mode and mean with their own
// bounds. The model data object gathers the inputs from the model and its
// regression and projection matrices; this part only computes.
struct ValueEstimateInput {
    Eigen::MatrixXd regressors;      // considered rows x k transformed regressors, no ones
    Eigen::VectorXd regressorMeans;  // at least k: the mean of each regressor column
    Eigen::MatrixXd items;           // rows to evaluate x k transformed regressors
    Eigen::VectorXd coefficients;    // k slopes in regressor order, then the intercept
    double dpReg = 0.0;              // residual standard deviation, transformed scale
    int depCode = 1;                 // transformation code of the dependent variable
    double depGrau = 1.0;            // its exponent (power code)
};

// Writes estimativa, minimo and maximo (and, for the logarithm code, moda,
// media and their bounds) with one element per item; vectors not filled keep
// their size and content. Degrees of freedom: considered rows - k - 1.
// Returns 1 when computed, 0 without writing anything when the inputs
// disagree in size or no residual degree of freedom is left.
//
// The interval is t(0.9, df) * s * sqrt(h) with h = 1/n + d' (Zc'Zc)^-1 d,
// d the item's regressors minus their means: the variance factor of the mean
// response. It equals the form with the intercept column, (1, x)' (D'D)^-1
// (1, x), but the centred cross-product keeps regressors with large means
// (years, populations) from swamping the inverse. A singular cross-product
// gives non-finite bounds, not a failure. Bounds of the decreasing codes
// (1/x, 1/x², 1/√x) are exchanged after the inverse transformation.
int ComputeValueEstimates(const ValueEstimateInput& in, Eigen::VectorXd& moda,
                          Eigen::VectorXd& estimativa, Eigen::VectorXd& media,
                          Eigen::VectorXd& minimo, Eigen::VectorXd& maximo,
                          Eigen::VectorXd& modaMinimo, Eigen::VectorXd& modaMaximo,
                          Eigen::VectorXd& mediaMinimo, Eigen::VectorXd& mediaMaximo);

// The record's part of the checks of PrepareValueEstimate, for a caller that
// must refuse before it builds the matrices: true when the regression is
// calculated, a residual degree of freedom is left (NdConsid - NvConsid >= 1),
// NeSelec is an equation, the dependent variable is an enabled numeric
// variable, and EQ, grau, b and DPReg have the rows and column read.
bool ValueEstimateRecordUsable(const dadoModelo& modelo);

// Gathers the inputs of the selected equation NeSelec from the model record
// and the regression and projection matrices that the model data object built
// for it (regressors without the column of ones). Returns 0, leaving in
// untouched, when the regression is not calculated, no residual degree of
// freedom is left (NdConsid - NvConsid < 1), NeSelec is not an equation, the
// dependent variable is not an enabled numeric variable, EQ, grau, b or DPReg
// lack the row or column read, or the matrices disagree with the counts.
int PrepareValueEstimate(const dadoModelo& modelo, const Eigen::MatrixXd& regressao,
                         const Eigen::VectorXd& mediaReg, const Eigen::MatrixXd& projRegressao,
                         ValueEstimateInput& in);
