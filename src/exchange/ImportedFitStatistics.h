#pragma once

class CDados_Ameldo;
struct dadoModelo;

// The figures of a calculated linear regression that the sibling model files
// do not carry, recomputed from the imported data and residuals: per
// equation the residual sum of squares (the rows' residuals, which are on
// the equation's transformed scale), the total sum of squares (the
// dependent variable as the equation transforms it) and the growth figures
// of the regressors (through the program's least-squares fit of the
// equation's transformations). A figure that cannot be recomputed is NaN,
// shown "Erro", never a 0 that reads as a value. Nothing happens to a model
// whose regression is not calculated.
void RecomputeImportedStatistics(dadoModelo& record, CDados_Ameldo& data);
