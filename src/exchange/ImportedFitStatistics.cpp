#include "exchange/ImportedFitStatistics.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/dadoCandidato.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Σ r² over the considered rows of equation e; NaN without such a row.
double ResidualSumOfSquares(const CDados_Ameldo& data, int nd, int e)
{
    double sum = 0.0;
    int rows = 0;
    for (int i = 0; i < nd && static_cast<std::size_t>(i) < data.m_Linhas.size(); ++i) {
        const auto& line = data.m_Linhas[static_cast<std::size_t>(i)];
        if (!line || line->m_bNaoConsiderado)
            continue;
        if (line->m_ValoresEq.size() <= e)
            return kNaN;
        sum += line->m_ValoresEq[e] * line->m_ValoresEq[e];
        ++rows;
    }
    return rows > 0 ? sum : kNaN;
}

// Σ (y - ȳ)² of the dependent variable under equation e's transformation.
double TotalSumOfSquares(CDados_Ameldo& data, int e)
{
    if (data.BuildRegressionMatrix(e) == 0 || data.m_MatrizY.rows() < 1 || data.m_MatrizY.cols() < 1)
        return kNaN;
    const Eigen::VectorXd y = data.m_MatrizY.col(0);
    const double mean = y.mean();
    return (y.array() - mean).square().sum();
}

// The growth figures of every equation from the fit of its transformation
// codes; the columns stay NaN where the fit cannot be made (the dependent
// variable not the last enabled one, too few rows, a singular design).
void GrowthFigures(dadoModelo& record, CDados_Ameldo& data)
{
    dadoRL& rl = record.m_RL;
    const Eigen::Index p = rl.NvConsid;
    const Eigen::Index k = p - 1;
    if (k < 1 || rl.crescReg.rows() < k || rl.EQ.rows() < p)
        return;
    if (data.BuildDataMatrix() == 0)
        return;
    const FitLR fit(record, data);
    FitLR::Setup setup = fit.GetSetup();
    for (int e = 0; e < rl.Ne && e < rl.crescReg.cols() && e < rl.EQ.cols(); ++e) {
        const Eigen::VectorXi codes = rl.EQ.col(e).head(p);
        dadoCandidato fitted;
        if (FitLR::FitInto(setup, codes, fitted) != FitLR::FitStatus::Singular && fitted.crescReg.rows() >= k)
            rl.crescReg.col(e).head(k) = fitted.crescReg.col(0).head(k);
    }
}

} // namespace

void RecomputeImportedStatistics(dadoModelo& record, CDados_Ameldo& data)
{
    dadoRL& rl = record.m_RL;
    if (rl.Calculado == 0)
        return;
    const Eigen::Index k = rl.NvConsid - 1;
    for (int e = 0; e < rl.Ne; ++e) {
        if (ModelChecks::HasEntry(rl.SQRes, e))
            rl.SQRes(e, 0) = ResidualSumOfSquares(data, rl.Nd, e);
        if (ModelChecks::HasEntry(rl.SQTot, e)) {
            try {
                rl.SQTot(e, 0) = TotalSumOfSquares(data, e);
            } catch (const std::exception&) {
                rl.SQTot(e, 0) = kNaN;
            }
        }
        if (k >= 1 && rl.crescReg.rows() >= k && e < rl.crescReg.cols())
            rl.crescReg.col(e).head(k).setConstant(kNaN);
    }
    try {
        GrowthFigures(record, data);
    } catch (const std::exception&) {
        // The figures not yet filled stay NaN.
    }
}
