#pragma once

#include "core/model/Transformacao.h"

#include <Eigen/Core>

struct dadoModelo;
class CDados_Ameldo;

// Everything the projection of the selected equation reads, copied when the
// model is prepared. Any later regression-matrix build (another view, another
// equation) rewrites the data object's regressor means and ranges; the
// projection reads only this copy, so it never mixes two equations.
struct RegressionSnapshot {
    int n = 0;  // NdConsid
    int k = 0;  // regressors, NvConsid - 1
    // (Z1'Z1)^-1, Z1 = [1 | transformed regressors], (k + 1) square, the
    // constant in row and column 0.
    Eigen::MatrixXd invXtX;
    // Transformed regressor statistics over the considered rows (k each).
    Eigen::VectorXd media, minimo, maximo;
    Eigen::VectorXd coef;  // k + 1: the intercept, then the regressors
    double s = 0.0;        // residual standard deviation, transformed scale
    int depCode = CodeOf(Transformation::X); // the dependent's transformation and exponent
    double depGrau = 1.0;
    // The dependent's transformation reverses order (IsDecreasingTransform):
    // the image of the lower bound is the larger value.
    bool limitesInvertidos = false;
    Eigen::VectorXi codigos;     // k: each regressor's transformation code
    Eigen::VectorXd expoentes;   // k: and its exponent
};

// Fills snap from equation NeSelec of the record and from the regressor
// statistics that the data object's last BuildRegressionMatrix left (the
// caller runs it for NeSelec just before). Returns false and leaves snap
// untouched when the stored results do not fit equation NeSelec
// (ModelChecks::LinearResults), or invXtX and the statistics disagree in
// size with NvConsid.
bool FillRegressionSnapshot(const dadoModelo& model, const CDados_Ameldo& data,
                            const Eigen::MatrixXd& invXtX, RegressionSnapshot& snap);
