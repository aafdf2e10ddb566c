/*
 * Feeds the grid, the chart and the text box of the equation window from one RegressionEquation.
 * ComputeEstimates replaces that object, and the row, chart and curve methods only read it, so it
 * has to run before them. The text is built from the model record, but only once the equation has
 * results.
 */
#include "views/fit/CEquacaoViewT.h"

#include "chart/VexFunctionEvent.h"
#include "core/model/dadoModelo.h"
#include "core/fit/EquationTexts.h"

#include <limits>

CEquacaoViewT::CEquacaoViewT(CAmeldoDoc* document, QWidget* parent) : CEquacaoView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Equação Regressão"));
}

void CEquacaoViewT::ComputeEstimates()
{
    // Without a built page, a model or data the old equation is replaced by an empty one, so no
    // earlier figures survive.
    m_Regressao = m_bBuilt && m_pModelo && m_pDados ? ComputeRegressionEquation(*m_pModelo, *m_pDados)
                                                    : RegressionEquation();
}

void CEquacaoViewT::FillGridRow(int var, int, int mode)
{
    const int pos = m_pModelo->GetEnabledVarPos(var);
    if (pos < 0 || pos >= m_nNvConsid)
        return;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    const RegressionEquation& eq = m_Regressao;
    RowValues row;
    row.dependent = pos == m_nVarDepPos;
    // Classes count from 1 and icons from 0: class 1 gives icon 0, and a variable without a class
    // gives -1.
    row.icon = var < v.Classificacao.size() ? v.Classificacao(var) - 1 : -1;
    if (var >= 0 && static_cast<std::size_t>(var) < v.Nome.size())
        row.name = QString::fromStdWString(v.Nome[static_cast<std::size_t>(var)]);
    row.transf = TransformationText(var, row.dependent);
    if (row.dependent) {
        row.media = eq.m_EstimativaMediaReg;
        // The constant's t value sits after those of the regressors, at index Count().
        row.t = eq.tValues(eq.Count());
        row.coef = eq.m_ConstanteReg;
    } else {
        // pos places the row in the grid, while r indexes the equation's arrays; the two must not
        // be swapped.
        const int r = m_pModelo->GetRegressorVarPos(var);
        if (r < 0 || r >= eq.Count())
            return;
        row.media = eq.m_MediaReg(r);
        row.t = eq.tValues(r);
        row.coef = eq.m_CoeficientesReg(r);
        // The equation holds a fraction and the grid shows a percentage: 0.25 becomes 25.
        row.elast = eq.elasticities(r) * 100.0;
        if (eq.twoValued(r))
            row.icon = 3;
    }
    WriteRow(row, pos, mode);
}

void CEquacaoViewT::DrawEstimateChart(int regressor)
{
    const RegressionEquation& eq = m_Regressao;
    if (!HasResults() || regressor < 0 || regressor >= eq.Count()) {
        m_Chart.Series_Clear(0);
        m_Chart.Series_Clear(1);
        return;
    }
    if (eq.twoValued(regressor)) {
        // Series 1 is cleared too, so the previous regressor's curve does
        // not stay on the chart over this one's range.
        const std::array<CurvePoint, 2> points = RegressionTwoValuedPoints(eq, regressor);
        PlotEstimate(regressor, &points, false, 0.0, 0.0);
        return;
    }
    const double tmin = eq.minimos(regressor);
    PlotEstimate(regressor, nullptr, true, tmin, RegressionCurveStep(tmin, eq.maximos(regressor)));
}

void CEquacaoViewT::WriteEquationText()
{
    if (!HasResults() || !m_pModelo) {
        m_Equacao.clear();
        return;
    }
    WriteTexts(QString::fromUtf8("Equação Regressão"), RegressionEquationText(*m_pModelo));
}

void CEquacaoViewT::OnFunctionCalculate(dadoFuncao* data)
{
    // Without results the answer is NaN, not a zero that would read as an estimate.
    if (!data || !data->pY)
        return;
    *data->pY = HasResults() ? RegressionCurveValue(m_Regressao, m_nVariavel, data->x)
                             : std::numeric_limits<double>::quiet_NaN();
}
