#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

struct dadoModelo;

// What the projection hands to the extrapolation check: copies, so that the
// check shares no storage with it.
struct ExtrapolationInputs
{
    int nImoveis = 0;            // items to appraise as the projection counts them
    Eigen::VectorXd Maximo;      // per enabled numeric variable (dependent included): sample maximum
    Eigen::VectorXd Minimo;      // the same for the sample minimum
    Eigen::MatrixXd Imoveis;     // items x regressors, raw values
    Eigen::VectorXd Estimativas; // per item: the projection's estimate of the dependent variable
    int TipoEstimativa = 0;      // 0 "Moda", 1 "Mediana", 2 "Média"
    int Imovel = 0;              // 0-based item shown first
};

// One line of the check: one enabled numeric variable for one item.
struct ExtrapolationRow
{
    bool ticked = true;
    int icon = 0; // classification code - 1
    std::wstring name;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double deviation = 0.0;      // % of the violated limit; 0 inside the range
    double valueDeviation = 0.0; // % the estimate moves; 0 when nothing is outside

    bool operator==(const ExtrapolationRow&) const = default;
};

enum class ExtrapolationInputStatus { Ok, NoItems, Mismatch };

// The messages shown when the inputs cannot be checked.
extern const char* const kExtrapolacaoSemImoveis;    // no items
extern const char* const kExtrapolacaoIncompativel;  // inputs do not match the model

// Items that can be addressed: the smallest of nImoveis, the rows of Imoveis
// and the entries of Estimativas (never below 0).
int ExtrapolationItemCount(const ExtrapolationInputs& in);

// NoItems when no item can be addressed; Mismatch when Maximo or Minimo has
// not NvConsid entries, Imoveis has not NvConsid - 1 columns, the variable
// table disagrees with NvConsid, or the dependent variable has no enabled
// position; Ok otherwise.
ExtrapolationInputStatus CheckExtrapolationInputs(const dadoModelo& modelo,
                                                  const ExtrapolationInputs& in);

// True when equation NeSelec of a calculated linear regression can be read
// whole: codes, exponents and coefficients for NvConsid positions and its
// standard error.
bool ExtrapolationEquationUsable(const dadoModelo& modelo);

// The rows of one item (0-based), one per enabled numeric variable in
// variable order, the dependent at its own place with the projection's
// estimate as its value.
//
// Deviation %: above the maximum (v - max) 100 / max, below the minimum
// (v - min) 100 / min, 0 when that limit is exactly 0; a value equal to a
// limit is inside; the dependent is never tested.
//
// Value deviations, when some regressor lies outside and the equation can
// be used (useEquation and ExtrapolationEquationUsable): E = the estimate
// with every variable outside at its violated limit, P = the projection's
// estimate; the dependent's row gets |E - P| / E 100; each variable outside,
// put back at its own value with the others at their limits, gives G and
// its row |G - E| / E 100. E = 0 gives non-finite values.
//
// Empty when the inputs do not check Ok or item is not an addressable item.
std::vector<ExtrapolationRow> ExtrapolationRows(const dadoModelo& modelo,
                                                const ExtrapolationInputs& in, int item,
                                                bool useEquation = true);

// Estimate of equation NeSelec at raw regressor values (regressor order):
// z_r = TransformValue(x_r, code, exponent of r's variable), y = b0 + sum b_r z_r;
// a dependent in ln x is corrected by -s^2 for "Moda" (0), +s^2/2 for
// "Média" (2), nothing for "Mediana" (1), s = DPReg of the equation; then
// InverseTransformValue with the dependent's code and exponent.
// NaN when the equation cannot be used or the values are not NvConsid - 1.
double EstimateValue(const dadoModelo& modelo, const Eigen::VectorXd& regressorValues,
                     int tipoEstimativa);
