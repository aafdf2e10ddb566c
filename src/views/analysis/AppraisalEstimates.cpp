/*
 * Turns the estimates of one equation into rows of text, one for each item to appraise. The rows
 * are first filled with error texts; Inputs then gathers the figures, ComputeItemEstimates works
 * on them, and the results overwrite the texts. A failure at either stage thus still returns a
 * table of full length. Gathering the inputs rebuilds matrices inside the data set, so a call
 * changes its state.
 */
#include "views/analysis/AppraisalEstimates.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/ValueEstimate.h"

#include <optional>

namespace {

std::wstring Number(double value)
{
    std::wstring text;
    FormatNumber(text, value, 2);
    return text;
}

// The inputs of equation eq, or none when a builder refuses or the record
// and the matrices disagree.
std::optional<ValueEstimateInput> Inputs(CDados_Ameldo& dados, int eq)
{
    // The record must not be null; BuildAppraisalRows tests it first.
    const dadoModelo& modelo = *dados.m_pModelo;
    const dadoRL& rl = modelo.m_RL;
    const Eigen::Index p = rl.NvConsid;
    // p counts the regressors and the dependent variable, k the regressors alone. With p = 4 there
    // are 3 regressors, and the dependent's code and exponent sit in row 3.
    const Eigen::Index k = p - 1;
    if (k < 1 || eq < 0 || eq >= rl.Ne || rl.b.rows() < p || rl.b.cols() <= eq || rl.EQ.rows() < p
        || rl.EQ.cols() <= eq || rl.grau.rows() < p || rl.grau.cols() <= eq || rl.DPReg.rows() <= eq
        || rl.DPReg.cols() < 1)
        return std::nullopt;
    // The builders fill the matrices fetched below, so they must run first; zero means refusal.
    if (dados.BuildRegressionMatrix(eq) == 0 || dados.BuildProjectionMatrix(eq) == 0)
        return std::nullopt;
    ValueEstimateInput in;
    in.regressors = dados.GetMatrizRegressao();
    in.items = dados.m_MatrizProjRegressao;
    if (in.regressors.cols() != k || dados.GetRegressorMean().size() < k || in.items.cols() != k
        || in.items.rows() != rl.NdProj)
        return std::nullopt;
    in.regressorMeans = dados.GetRegressorMean().head(k);
    in.coefficients = rl.b.col(eq).head(p);
    in.dpReg = rl.DPReg(eq, 0);
    in.depCode = rl.EQ(p - 1, eq);
    in.depGrau = rl.grau(p - 1, eq);
    return in;
}

} // namespace

std::vector<AppraisalRow> BuildAppraisalRows(CDados_Ameldo& dados, int eq, double tc)
{
    std::vector<AppraisalRow> rows;
    if (dados.m_pModelo == nullptr || dados.m_pModelo->m_RL.NdProj <= 0)
        return rows;
    const int n = dados.m_pModelo->m_RL.NdProj;
    rows.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        AppraisalRow& row = rows[static_cast<std::size_t>(i)];
        row.fill(L"Erro");
        row[0] = std::to_wstring(i + 1);
        row[7] = L" - ";
    }

    const std::optional<ValueEstimateInput> in = Inputs(dados, eq);
    if (!in)
        return rows;
    const ItemEstimatesResult result = ComputeItemEstimates(*in, tc);
    if (!result.ok)
        return rows;
    // Bounded by both sizes, so a row without an estimate keeps its error texts.
    for (std::size_t i = 0; i < rows.size() && i < result.items.size(); ++i) {
        const ItemEstimate& e = result.items[i];
        AppraisalRow& row = rows[i];
        row[1] = Number(e.value);
        row[2] = Number(e.maximum);
        row[3] = Number(e.minimum);
        row[4] = Number(e.pctAmp);
        row[5] = Number(e.pctMax);
        row[6] = Number(e.pctMin);
        row[7] = e.grade;
    }
    return rows;
}
