/*
 * Compares one item's regressor values with the sample limits and measures how far the selected
 * equation's estimate moves because of those outside. ExtrapolationRows relies on
 * CheckExtrapolationInputs for matching sizes, fills in the deviations and then calls
 * EstimateValue with the outside values pulled back to their limits. Two numberings run side by
 * side: enabled positions, which include the dependent variable, and regressor positions, which
 * skip it. Limits, codes and exponents are read by the first, item values and coefficients by the
 * second. The model and the inputs are only read.
 */
#include "document/extrapolation/ExtrapolationCheck.h"

#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LogNormalShift.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

const char* const kExtrapolacaoSemImoveis = "Não há imóveis a avaliar para verificar.";
const char* const kExtrapolacaoIncompativel = "Os dados da projeção não correspondem ao modelo.";

namespace {

// Table indices of the enabled numeric variables in variable order, or
// nothing when the per-variable table is shorter than Nv.
bool EnabledVariables(const dadoModelo& modelo, std::vector<int>& out)
{
    const dadoVariaveis& v = modelo.m_Variaveis;
    const int nv = modelo.m_RL.Nv;
    if (nv < 0 || v.Tipo.size() < nv || v.Habilitada.size() < nv || v.Classificacao.size() < nv ||
        static_cast<long long>(v.Nome.size()) < nv)
        return false;
    out.clear();
    for (int j = 0; j < nv; ++j)
        if (!IsTextCode(v.Tipo(j)) && v.Habilitada(j) != 0)
            out.push_back(j);
    return true;
}

// Position of the dependent variable among the enabled ones, -1 none.
int DependentPosition(const dadoModelo& modelo, const std::vector<int>& enabled)
{
    const auto found = std::find(enabled.begin(), enabled.end(), modelo.m_RL.VarDep);
    return found == enabled.end() ? -1 : static_cast<int>(found - enabled.begin());
}

// Percent of the violated limit; 0 when that limit is exactly 0, where no
// percentage exists.
double Deviation(double value, double limit)
{
    // With a positive limit the sign tells the side: 120 against a maximum of 100 gives 20, and 80
    // against a minimum of 100 gives -20.
    return limit == 0.0 ? 0.0 : (value - limit) * 100.0 / limit;
}

}  // namespace

int ExtrapolationItemCount(const ExtrapolationInputs& in)
{
    // With nImoveis at 5, 4 rows and 3 estimates, 3 items can be addressed.
    const long long n = std::min<long long>(
        {in.nImoveis, in.Imoveis.rows(), in.Estimativas.size()});
    return static_cast<int>(std::max(0LL, n));
}

ExtrapolationInputStatus CheckExtrapolationInputs(const dadoModelo& modelo,
                                                  const ExtrapolationInputs& in)
{
    if (ExtrapolationItemCount(in) == 0)
        return ExtrapolationInputStatus::NoItems;
    const long long p = modelo.m_RL.NvConsid;
    std::vector<int> enabled;
    // The order of these tests matters: EnabledVariables has to fill the list before its size is
    // compared. The limits include the dependent variable and Imoveis does not, hence p entries
    // against p - 1 columns.
    if (p < 1 || !EnabledVariables(modelo, enabled) || static_cast<long long>(enabled.size()) != p ||
        in.Maximo.size() != p || in.Minimo.size() != p || in.Imoveis.cols() != p - 1 ||
        DependentPosition(modelo, enabled) < 0)
        return ExtrapolationInputStatus::Mismatch;
    return ExtrapolationInputStatus::Ok;
}

bool ExtrapolationEquationUsable(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    const long long p = rl.NvConsid;
    const int e = rl.NeSelec;
    // b needs p rows as well: p - 1 coefficients and the constant term in the last one.
    return rl.Calculado != 0 && p >= 1 && e >= 0 && e < rl.Ne && rl.EQ.rows() >= p &&
           rl.EQ.cols() > e && rl.grau.rows() >= p && rl.grau.cols() > e && rl.b.rows() >= p &&
           rl.b.cols() > e && rl.DPReg.rows() > e && rl.DPReg.cols() >= 1;
}

double EstimateValue(const dadoModelo& modelo, const Eigen::VectorXd& regressorValues,
                     int tipoEstimativa)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<int> enabled;
    if (!ExtrapolationEquationUsable(modelo) || !EnabledVariables(modelo, enabled))
        return kNaN;
    const dadoRL& rl = modelo.m_RL;
    const long long p = rl.NvConsid;
    const int dep = DependentPosition(modelo, enabled);
    if (static_cast<long long>(enabled.size()) != p || dep < 0 || regressorValues.size() != p - 1)
        return kNaN;

    // Codes and exponents are kept by enabled position, coefficients by
    // regressor position (the enabled positions without the dependent).
    const int e = rl.NeSelec;
    double y = rl.b(p - 1, e);
    // r advances only past regressors. With p = 3 and dep = 1, l = 0 pairs with r = 0 and l = 2
    // with r = 1.
    for (int l = 0, r = 0; l < p; ++l) {
        if (l == dep)
            continue;
        y += rl.b(r, e) * TransformValue(regressorValues(r), rl.EQ(l, e), rl.grau(l, e));
        ++r;
    }
    // The equation estimates the median of a log-normal value.
    const LogNormalEstimator estimator = LogNormalEstimatorOf(tipoEstimativa);
    // The shift is added while y is still a logarithm, so after the inverse transformation it acts
    // as a factor on the estimate.
    if (rl.EQ(dep, e) == CodeOf(Transformation::Ln) && estimator != LogNormalEstimator::Median)
        y += LogNormalShift(estimator, rl.DPReg(e, 0));
    return InverseTransformValue(y, rl.EQ(dep, e), rl.grau(dep, e));
}

std::vector<ExtrapolationRow> ExtrapolationRows(const dadoModelo& modelo,
                                                const ExtrapolationInputs& in, int item,
                                                bool useEquation)
{
    std::vector<ExtrapolationRow> rows;
    if (CheckExtrapolationInputs(modelo, in) != ExtrapolationInputStatus::Ok || item < 0 ||
        item >= ExtrapolationItemCount(in))
        return rows;
    std::vector<int> enabled;
    // The result needs no test here, because the check above has already succeeded with the same
    // model.
    EnabledVariables(modelo, enabled);
    const int dep = DependentPosition(modelo, enabled);
    const dadoVariaveis& v = modelo.m_Variaveis;
    const double p = in.Estimativas(item);

    Eigen::VectorXd valores = in.Imoveis.row(item).transpose();
    // row indexes the result rows and regressor the item's values; past the dependent variable the
    // first is one higher than the second.
    struct Outside { int row; int regressor; double limit; };
    std::vector<Outside> outside;

    for (int j = 0, r = 0; j < static_cast<int>(enabled.size()); ++j) {
        const int var = enabled[static_cast<std::size_t>(j)];
        ExtrapolationRow row;
        row.icon = v.Classificacao(var) - 1;
        row.name = v.Nome[static_cast<std::size_t>(var)];
        row.minimum = in.Minimo(j);
        row.maximum = in.Maximo(j);
        if (j == dep) {
            row.value = p;
        } else {
            row.value = valores(r);
            // Both comparisons are strict, and a NaN value fails them both, so it counts as
            // inside.
            if (row.value > row.maximum) {
                row.deviation = Deviation(row.value, row.maximum);
                outside.push_back({j, r, row.maximum});
            } else if (row.value < row.minimum) {
                row.deviation = Deviation(row.value, row.minimum);
                outside.push_back({j, r, row.minimum});
            }
            ++r;
        }
        rows.push_back(std::move(row));
    }

    if (outside.empty() || !useEquation || !ExtrapolationEquationUsable(modelo))
        return rows;

    // All outside values go to their limits before the first estimate, because e is the common
    // reference for the comparisons below.
    for (const Outside& o : outside)
        valores(o.regressor) = o.limit;
    const double e = EstimateValue(modelo, valores, in.TipoEstimativa);
    // With p = 100 and e = 80 the dependent's row gets 25.
    rows[static_cast<std::size_t>(dep)].valueDeviation = std::abs(e - p) / e * 100.0;
    for (const Outside& o : outside) {
        valores(o.regressor) = in.Imoveis(item, o.regressor);
        const double g = EstimateValue(modelo, valores, in.TipoEstimativa);
        // Back to the limit before the next turn, so that each variable's effect is measured
        // alone. With e = 80 and g = 90 its row gets 12.5.
        valores(o.regressor) = o.limit;
        rows[static_cast<std::size_t>(o.row)].valueDeviation = std::abs(g - e) / e * 100.0;
    }
    return rows;
}
