#pragma once

class CDados_Ameldo;
struct dadoModelo;

// Durbin-Watson statistic of every linear-regression equation, with the
// residuals in the order of the enabled variable at `position`, stored in
// row `position` of DW (one column per equation); VarDW := position and
// CalculadoDW := true, also without equations. Other rows of DW stay.
//
// For equation e: fitted y^ = X b_e + c_e over the considered rows (X and Y
// transformed as equation e says), residuals u = Y - y^. The ordering key of
// a row is y^ when position is the dependent variable's position p, column
// position of X when position < p, and column position - 1 when position > p
// (X holds no column for the dependent variable). d as DurbinWatsonStatistic.
//
// Returns false and changes nothing when a pointer is null, the data set is
// bound to another record, position is outside 0 .. NvConsid - 1, the model
// has no enabled dependent variable, the coefficient table or DW is smaller
// than NvConsid x Ne, or the regression matrices cannot be built.
bool RunDurbinWatson(dadoModelo* modelo, CDados_Ameldo* dados, int position);
