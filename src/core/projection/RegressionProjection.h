#pragma once

#include "core/projection/RegressionSnapshot.h"

#include <Eigen/Core>

// The user's choices of a projection, as the regression pane's
// "Parâmetros" and "Coeficientes" edit them.
struct ProjectionChoices {
    // Index of "Nível de Confiança": 0..9 for 99, 98, 95, 90, 80, 60, 50,
    // 40, 20, 10 %; any other index counts as 80 %.
    int nivelConfianca = 4;
    // "Estimativa pela": 0 "Moda", 1 "Mediana", 2 "Média"; read only for a
    // dependent in logarithm, any other index acting as "Mediana".
    int estimativaPela = 0;
    // "Correlação": the equation chosen (the model's NeSelec, which the
    // statistics' snapshot was taken of); -1: none.
    int equacao = -1;
};

// One entry per input row, all in the dependent's own units except
// estimativaTransf. minIC/minIP are the images of the lower transformed
// bound: for a decreasing transformation they are the larger values (the
// pane orders them, the vectors do not).
struct RegressionProjection {
    // false: the input's columns are not the snapshot's k, or the snapshot
    // is not consistent; every vector then empty.
    bool ok = false;
    Eigen::VectorXd fatorIC, fatorIP, estimativaTransf, estimativa;
    Eigen::VectorXd minIC, maxIC, minIP, maxIP;
};

// One design point projected: the variance factors, the (shifted) estimate on
// the transformed scale and the five back-transformed values.
struct ProjectedPoint {
    double fatorIC = 0.0, fatorIP = 0.0, mu = 0.0;
    double estimativa = 0.0, minIC = 0.0, maxIC = 0.0, minIP = 0.0, maxIP = 0.0;
};

// Sizes agree with k: invXtX (k + 1) square, coef k + 1, media, minimo,
// maximo, codigos and expoentes k each, and n >= 1.
bool SnapshotConsistent(const RegressionSnapshot& snap);

// What a projection reads once for all rows: t = GetCriticalT(level, n,
// k + 1), NaN below one residual degree of freedom (every bound then NaN,
// the estimate still computed), and the log-normal shift of the estimator.
struct ProjectionConstants {
    double t = 0.0;
    double shift = 0.0;  // subtracted from mu: s² "Moda", -s²/2 "Média", 0 otherwise
};
ProjectionConstants GetProjectionConstants(const RegressionSnapshot& snap,
                                           const ProjectionChoices& choices);

// x: the k transformed regressors of the point. With d = x - media,
//   h = 1/n + d' C_rr d   (C_rr the regressor block of invXtX: the centred
//   form of [1, x]' invXtX [1, x], since the first entry of [1, x] - [1, media]
//   is 0), fatorIP = 1 + h,
//   mu = coef' [1, x] - shift,
//   CI = back(mu -/+ t s sqrt(h)), PI = back(mu -/+ t s sqrt(1 + h)),
// back the dependent's InverseTransformValue. The interval is symmetric on
// the transformed scale only.
ProjectedPoint ProjectPoint(const RegressionSnapshot& snap, const ProjectionConstants& c,
                            const Eigen::Ref<const Eigen::VectorXd>& x);

// Every row of entradaTransf (rows x k, transformed regressors) through
// ProjectPoint. An input without rows gives empty vectors and ok.
RegressionProjection ProjectRegression(const RegressionSnapshot& snap,
                                       const Eigen::MatrixXd& entradaTransf,
                                       const ProjectionChoices& choices);
