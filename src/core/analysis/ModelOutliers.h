#pragma once

#include <vector>

struct dadoModelo;
class CDados_Ameldo;

// The outliers of the selected equation, row by row: the considered data
// rows whose residual on the regression scale lies beyond two standard
// deviations of the regression (|e / DPReg| > 2, the rule the fits count
// nOutliers by), in row order.
struct OutlierRow {
    int row = 0;            // the data row's index in the model (0-based)
    double residual = 0.0;  // e = y - (X b + b0), transformed scale
    double ratio = 0.0;     // e / DPReg
};

enum class OutlierListStatus {
    Ok,
    NotCalculated,  // no linear regression: nothing to list
    Mismatch,       // the stored tables do not fit the model or its rows
};

struct OutlierList {
    OutlierListStatus status = OutlierListStatus::Mismatch;
    std::vector<OutlierRow> rows;
};

// Rebuilds the data set's regression matrix for NeSelec and reads b (slopes
// in enabled order, the constant after them) and DPReg of that equation.
// Every table and row is checked before it is read: a record whose b or
// DPReg is too short, or a regression matrix of another shape, is Mismatch.
OutlierList ListOutliers(const dadoModelo& model, CDados_Ameldo& data);
