#pragma once

class CDados_Ameldo;
struct dadoModelo;

// Goodness of fit of the stored non-linear fit on the scale of the observed
// values, written into dadoRNL: SQRT, SQR, r2, r2Ajust, f, sndc, DP, Res
// and Outliers. Reads b, EQ and Grau of dadoRNL (the layout the fit leaves:
// regressors first, the intercept and the dependent's transformation last),
// the transformed regressors of the selected linear equation, which it
// rebuilds in `dados` (BuildRegressionMatrix(-1)), and the raw dependent
// column of the last BuildDataMatrix. n = NdConsid, p = NvConsid.
//
// Non-finite figures are stored as the arithmetic gives them (a perfect fit
// has f = +inf, a constant dependent a zero SQRT); nothing is reported.
// Returns true.
bool ComputeRNLStatistics(dadoModelo& modelo, CDados_Ameldo& dados);
