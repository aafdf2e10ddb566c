#pragma once

#include <array>
#include <string>
#include <vector>

class CDados_Ameldo;

// One row of the table of items to appraise: "Imovel" (the item's number),
// "Valor", "Max.", "Min.", "%Amp.", "%Max.", "%Min." and "G.P".
using AppraisalRow = std::array<std::wstring, 8>;

// The estimates of every row to evaluate (NdProj of the record) by equation
// eq at the critical t tc (two-sided, 80 %): builds the regression and the
// projection matrices of eq (the data set keeps them, built for eq), takes
// column eq of b, DPReg(eq) and the dependent variable's code and exponent
// at row NvConsid - 1, and computes with ComputeItemEstimates, the
// program's one item-estimate routine. Every number through FormatNumber
// with 2 decimals ("Erro" when not finite), the grade by PrecisionGrade.
// A singular design gives "Erro" limits and percentages and " - "; when a
// builder refuses or the record lacks a table read, the value is "Erro" too.
// No rows when NdProj is 0 or the data set has no record.
std::vector<AppraisalRow> BuildAppraisalRows(CDados_Ameldo& dados, int eq, double tc);
