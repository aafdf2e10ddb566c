#pragma once

#include "core/projection/RegressionSnapshot.h"

#include <Eigen/Core>

struct dadoModelo;
class CDados_Ameldo;

// What the projection needs from a fitted model before it projects values.
struct ProjectionStatistics {
    // Per enabled numeric variable (NvConsid, dependent included), raw
    // values over the considered rows.
    Eigen::VectorXd m_Media, m_Minimo, m_Maximo;
    // (D'D)^-1, D = [1 | X(NeSelec)]: the constant in row and column 0.
    Eigen::MatrixXd m_XtXInv;
    // The dependent variable's transformation reverses order
    // (IsDecreasingTransform of its code and exponent in NeSelec).
    bool m_bTransfDecrescente = false;
    int dependentPosition = -1;
    bool singular = false;  // D'D not invertible (rank rule of LeastSquares): matrix NaN
    bool ok = false;        // false: a builder refused; vectors and matrix NaN
    // The projection's copy of equation NeSelec with this build's regressor
    // statistics and m_XtXInv; snapshotOk false when FillRegressionSnapshot
    // refused (the snapshot then stays default).
    RegressionSnapshot snapshot;
    bool snapshotOk = false;
};

// Builds the data and regression matrices of equation NeSelec through data
// and computes the statistics; never leaves numbers of an earlier build.
ProjectionStatistics ComputeProjectionStatistics(dadoModelo& model, CDados_Ameldo& data);
