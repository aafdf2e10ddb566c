#pragma once

#include "core/fit/LinearResiduals.h"

class CDados_Ameldo;
struct dadoModelo;

// The stored non-linear fit fits the model: a fit is stored, b holds
// NvConsid entries (a row or a column), EQ and Grau hold an entry at the
// dependent variable's enabled position, and the linear regression whose
// transformed regressors the fit multiplies is calculated and consistent.
bool NonLinearShapesFit(const dadoModelo& modelo);

// The residuals of the stored non-linear fit over the considered rows, in
// the record of the linear residuals (n = NdConsid, p = NvConsid):
//   yT    the selected linear equation's transformed dependent,
//   ŷT    = X c + c0, X its transformed regressors (n x (p - 1)), c the first
//           p - 1 entries of dadoRNL::b in X's column order, c0 entry p - 1,
//   ŷ     = InverseTransformValue(ŷT, EQ(q), Grau(q)), q the dependent's
//           enabled position,
//   m_DPRegressao  = sqrt(sum((eT - mean(eT))^2) / (n - p)), centred on the
//                    mean residual, which a non-linear fit need not make 0;
//                    NaN when n <= p (no degrees of freedom left), 0 when
//                    the residuals differ only by rounding,
//   m_DPEstimativa = dadoRNL::DP, the fit's own.
// A standard deviation of exactly 0 is used as 1. Refusals (no non-linear
// fit or linear regression, shapes that do not fit, dados not bound to
// modelo, a builder that fails) give a status other than Ok and empty
// vectors; nothing throws.
LinearResiduals ComputeNonLinearResiduals(const dadoModelo& modelo, CDados_Ameldo& dados);
