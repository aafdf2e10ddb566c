#pragma once

#include "core/projection/RegressionProjection.h"

#include <Eigen/Core>

struct dadoModelo;

// The regressor position of the variable that the dependent's unit value
// refers to (its VarVinculada), or -1: none, beyond the table, not
// enabled, a text variable, or the dependent itself.
int LinkedRegressorPosition(const dadoModelo& model);

enum class RangePointsStatus {
    Calculado,        // pontos holds the 21 points
    SemVinculada,     // no linked regressor: pontos empty, the caller keeps its table
    SemLinhas,        // no input row: likewise
    EntradaInvalida,  // the current row is not finite on the transformed scale: pontos all 0
};

struct RangePoints {
    RangePointsStatus status = RangePointsStatus::SemVinculada;
    int linha = 0;  // the row used (a row outside the input becomes 0)
    // 21 x 6: estimate, CI low, CI high, PI low, PI high (images of the
    // lower and upper transformed bounds, never exchanged), and the linked
    // variable's value; all in the variables' own units.
    Eigen::MatrixXd pontos;
};

// The selected equation at 21 values of the linked regressor posVinculada,
// evenly spaced on its transformed scale from the snapshot's minimum to its
// maximum (widened to take in the current row's own value), every other
// regressor at the row's value; each point as ProjectPoint computes it.
// Column 5 is the point taken back with the linked regressor's own
// transformation. Only the current row is read from entradaTransf.
RangePoints ComputeRangePoints(const RegressionSnapshot& snap, const Eigen::MatrixXd& entradaTransf,
                               int linha, int posVinculada, const ProjectionChoices& choices);
