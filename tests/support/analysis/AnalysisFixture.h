#pragma once

// The fitted model the analysis and projection tests share.
//
// Variables, in order: "Endereço" (text); "x1" (enabled, 1 decimal,
// classification 1); "Esquina" (disabled, 0 decimals, classification 4);
// "x2" (enabled, 1 decimal, classification 2); "Preço" (enabled, 2
// decimals, classification 7, the dependent variable). Nv 5, NvNum 4,
// NvConsid 3.
//
// Nine rows (Endereço, x1, Esquina, x2, Preço): Rua A (1, 0, 3, 10), Rua B
// (2, 1, 1, 12), Rua C (3, 0, 4, 15), Rua D (100, 7, 100, 1000) left out,
// Rua E (4, 1, 1, 16), Rua F (5, 1, 5, 21), Rua G (6, 0, 9, 27), Rua H (7,
// 0, 2, 22), Rua I (8, 1, 6, 28): NdConsid 8. Rows to evaluate: Rua X (4.5,
// 0, 4, 0), Rua Y (8, 1, 9, 0), Rua Z (1, 0, 1, 0).
//
// Linear regression calculated, two equations, the first selected; the
// figures are R's (lm, lmtest::dwtest) on the eight considered rows:
//   0: x1, x2, ln y: b (0.1261313762833236, 0.0372949564557889,
//      2.1668579671320254), R 0.98653307815159;
//   1: x1, x2^1.8000000000000007, ln y: b (0.12600910465011134,
//      0.00613407522848613, 2.21968054848865393), R 0.989056035315459
//      (no elasticities stored: crescReg and crescEst 0).
// Durbin-Watson calculated on the dependent variable (VarDW 2): DW(2, 0)
// 1.69317221914498, DW(2, 1) 1.33067261704392, the other rows -1.
// Each row's m_ValoresEq holds one 0 per equation.

struct dadoModelo;
class CDados_Ameldo;

// Fills modelo (Initialize) and binds dados to it (SetModelo, DisableRow).
void FillAnalysisFixture(dadoModelo& modelo, CDados_Ameldo& dados);

// Brownlee's stack-loss data (the 21 rows of tests/data/qdlCalcular/
// stackloss.txt): Air.Flow, Water.Temp, Acid.Conc., stack.loss, all numeric
// and enabled, stack.loss dependent, every row considered. One equation,
// selected: codes ln, x, 1/x, ln y, with b (2.2920090505503,
// 0.0618751038959285, -3.87915971966761, -7.91114462575274), the least
// squares of ln(stack.loss) on ln(Air.Flow), Water.Temp and 1/Acid.Conc.
// Throws std::runtime_error when the data file cannot be read.
void FillStacklossFixture(dadoModelo& modelo, CDados_Ameldo& dados);
