#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

// Hand-set calculated models of one equation for the equation pages.

// area 50, 60, ..., 120; d 0, 1, 0, 1, 1, 0, 0, 1; price 3497, 4471, 4486,
// 5517, 6437, 5908, 6313, 8184; codes area 3, d 1, price 3 (the dependent,
// last); b = (0.804230462804123, 0.139660766905595, 4.988995339330054).
// dados is bound to modelo.
void FillDummyModel(dadoModelo& modelo, CDados_Ameldo& dados);

// A model without rows whose only use is its texts: variables `names` in
// order, the dependent one at index dep, one code and exponent per variable
// and the coefficients of the regressors in variable order, then the constant.
void FillTextModel(dadoModelo& modelo, const std::vector<std::wstring>& names, int dep,
                   const std::vector<int>& codes, const std::vector<double>& exponents,
                   const std::vector<double>& b);
