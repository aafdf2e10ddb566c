#pragma once

#include "core/model/Transformacao.h"

#include <Eigen/Core>

#include <vector>

struct dadoModelo;
class LeastSquares;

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
    int depCode = CodeOf(Transformation::X); // transformation code of the dependent variable
    double depGrau = 1.0;            // its exponent (power code)
};

// One item's value and the bounds of the mean response, on the untransformed
// scale: the program's one interval formula, shared by every estimate
// table, report and projection.
struct ItemBounds {
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};

// The value back(mu) and the images back(mu - w) in minimum, back(mu + w) in
// maximum, not ordered: for a decreasing transformation minimum is the larger.
// back is InverseTransformValue(., depCode, depGrau); a NaN w gives NaN
// bounds. EstimateItem and the projection's intervals (confidence and
// prediction, any level and estimator) take their bounds from here.
ItemBounds BackTransformInterval(double mu, double w, int depCode, double depGrau);

// yhat = b0 + b'x (coefficients: k slopes, then the intercept); h =
// design.Leverage(x) = 1/n + (x - xbar)' (Zc'Zc)^-1 (x - xbar), the mean
// response's factor; w = tc s sqrt(h). value = back(yhat - shift), bounds
// back(yhat - shift -/+ w), exchanged when IsDecreasingTransform(depCode,
// depGrau). A design that is not of full rank (its inverse would be
// meaningless) or a non-finite tc leaves the bounds NaN; the value is
// computed all the same.
ItemBounds EstimateItem(const LeastSquares& design, const Eigen::VectorXd& x,
                        const Eigen::VectorXd& coefficients, double s, double tc, int depCode,
                        double depGrau, double shift);

// Writes estimativa, minimo and maximo (and, for the logarithm code, moda,
// media and their bounds) with one element per item; vectors not filled keep
// their size and content. Degrees of freedom: considered rows - k - 1.
// Returns 1 when computed, 0 without writing anything when the inputs
// disagree in size or no residual degree of freedom is left.
//
// The interval is t(0.9, df) * s * sqrt(h) with h = 1/n + d' (Zc'Zc)^-1 d,
// d the item's regressors minus their means: the variance factor of the mean
// response. It equals the form with the intercept column, (1, x)' (D'D)^-1
// (1, x), but the centred form keeps regressors with large means (years,
// populations) from swamping the inverse; it is taken from the QR
// factorisation of LeastSquares (EstimateItem). A singular design gives NaN
// bounds, not a failure. Bounds of the decreasing transformations
// (IsDecreasingTransform) are exchanged after the inverse transformation.
int ComputeValueEstimates(const ValueEstimateInput& in, Eigen::VectorXd& moda,
                          Eigen::VectorXd& estimativa, Eigen::VectorXd& media,
                          Eigen::VectorXd& minimo, Eigen::VectorXd& maximo,
                          Eigen::VectorXd& modaMinimo, Eigen::VectorXd& modaMaximo,
                          Eigen::VectorXd& mediaMinimo, Eigen::VectorXd& mediaMaximo);

// The record's part of the checks of PrepareValueEstimate, for a caller that
// must refuse before it builds the matrices: true when the stored results fit
// equation NeSelec (ModelChecks::LinearResults), the fit has a regressor
// (NvConsid >= 2) and a residual degree of freedom is left (NdConsid -
// NvConsid >= 1).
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

// One row of the appraisal estimates table.
struct ItemEstimate {
    double value = 0.0;    // V (the mode for a dependent in logarithm)
    double maximum = 0.0;  // U
    double minimum = 0.0;  // L
    double pctAmp = 0.0;   // dL + dU
    double pctMax = 0.0;   // dU = |(U - V) / V| 100
    double pctMin = 0.0;   // dL = |(L - V) / V| 100
    const wchar_t* grade = L" - ";  // PrecisionGrade(pctAmp)
};

struct ItemEstimatesResult {
    bool ok = false;        // false: the inputs disagree in size (nothing computed)
    bool singular = false;  // the design is not of full rank: bounds NaN, grade " - "
    std::vector<ItemEstimate> items;
};

// The appraisal estimates of in.items at the caller's critical t (tc): each
// item through EstimateItem, with the log-normal mode (shift s²) for a
// dependent in logarithm, then the percentages and the precision grade. A
// non-finite tc (no residual degree of freedom) leaves bounds, percentages
// and grade as for a singular design.
ItemEstimatesResult ComputeItemEstimates(const ValueEstimateInput& in, double tc);

// "III", "II", "I", " - " for AmplitudeGrade(amplitude) 3, 2, 1, 0.
const wchar_t* PrecisionGrade(double amplitude);
