#pragma once

#include <string>
#include <utility>
#include <vector>

struct dadoModelo;
struct ReportStatistics;

// The computed texts of the model report. Every number goes through
// FormatPrintf with "." for its point, whatever the user's locale, and a
// non-finite number reads "Erro".

// The regression equation of the selected equation, e.g.
// "ln (Perda) = -7.911144626 +2.292009051 * ln (Ar) +0.0618751039 * Agua -3.87915972 / Acido":
// the left side by the dependent code ("%s = ", "1/%s = ", "ln (%s) = ",
// "%s² = ", "%s½ = ", "1/%s² = ", "1/%s½ = "; code 0 "%s^%3.2f = "), the
// intercept "%-+1.10G", then per regressor in variable order " %-+ 1.10G",
// the operator by its code (1 " * ", 2 " / ", 3 " * ln (", 4 " * ", 5 " * ",
// 6 " / ", 7 " / ", 0 " * "), its name and the suffix (3 ")", 4 and 6 "²",
// 5 and 7 "½", 0 "^%3.2f" with its exponent). Empty unless stats is Ok.
std::wstring EquationText(const dadoModelo& modelo, const ReportStatistics& stats);

// The constants of the estimate functions of a dependent variable in
// logarithm: e^(b0 - s²) (mode), e^(b0) (median), e^(b0 + s²/2) (mean).
struct EstimateFunctionConstant {
    double moda = 0.0;
    double mediana = 0.0;
    double media = 0.0;
};
EstimateFunctionConstant EstimateFunctionConstants(double b0, double s);

enum class EstimateKind { Moda, Mediana, Media };

// One estimate function, "%s = " with the dependent variable's name, the
// constant of the kind "%-+1.10G" (s = DesvioPadrao), then per regressor
// " * e^(" " %-+ 1.10G " and the equation's operator, name and suffix,
// closed by ")": e.g. " * e^( +2.292009051  * ln (Ar))" (the double blank
// is the report's own). Empty unless stats is Ok.
std::wstring ReportEstimateFunctionText(const dadoModelo& modelo, const ReportStatistics& stats,
                                        EstimateKind kind);

// Decimals of the residual table's observed, estimated and residual columns
// for a dependent code: 8 for 1/y, 1/y² and 1/√y (values of that small
// order), 2 otherwise.
int ResidualPrecision(int code);

// Column blocks of at most 8 columns of an n-column correlation table:
// (first column, column count) per block.
std::vector<std::pair<int, int>> CorrelationBlocks(int n);

// Alias of an enabled position in the correlation tables: "y" at the
// dependent variable's position, else "x" and position + 1.
std::wstring CorrelationAlias(int position, int posVarDep);

// Tables of at most perTable columns for n columns: n / perTable full ones
// and one of n mod perTable when that is not 0; (first, last) per table.
std::vector<std::pair<int, int>> Partition(int n, int perTable);

// Items of a string-table list: each item is the text before a "|" less
// the one character in front of it; the bar and the character after it are
// dropped; text after the last bar is no item.
std::vector<std::wstring> SplitBarList(const std::wstring& text);

// The label of a variable's transformation in the report's tables: the
// views' names for codes 1 to 7 and "y^0,50"/"x^0,50" (the exponent with the
// user's separator, as every report number) for a power; "" for a code above 7.
std::wstring TransformLabel(int code, double exponent, bool dependent);

// "Numérica", "Texto", "Data", "Moeda" for type codes 1 to 4; "" otherwise.
std::wstring TypeName(int code);

// "Quantitativa", "Qualitativa (Códigos Alocados)", "Proxy", "Dicotômica",
// "Codificação Binária", "Códigos Ajustados", "Dependente", "Texto" for
// classification codes 1 to 8; "" otherwise.
std::wstring ClassificationName(int code);
