#pragma once

#include <string>
#include <string_view>

struct dadoModelo;

// The body texts of the equation pages for the selected linear equation,
// lines separated by "\r\n", every line after the first begun by a tab;
// numbers as printf's "%-+1.10G" and "%3.2f" give them with `decimal` for
// the point. Empty when the record holds no consistent linear regression.
//
// The estimate function, in the dependent variable's units:
//   "Valor = e^(\t\r\n\t+1.5\r\n\t+0.8 * ln (Area)\r\n\t-0.01 * Idade)"
std::wstring EstimateFunctionText(const dadoModelo& modelo, std::wstring_view decimal);
// The fitted equation, transformed dependent on the left:
//   "ln (Y) = \t\r\n\t+2\r\n\t-0.25 * X1\r\n\t+3.5 / X2²"
std::wstring RegressionEquationText(const dadoModelo& modelo, std::wstring_view decimal);

// The same with the program's decimal text.
std::wstring EstimateFunctionText(const dadoModelo& modelo);
std::wstring RegressionEquationText(const dadoModelo& modelo);
