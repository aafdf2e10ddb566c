/*
 * Shows a neural network's effects on the page inherited from CEquacaoView, replacing the steps
 * that compute and present values. ComputeEstimates evaluates the network and copies the results
 * into members, including one ready-made curve per input. Grid and chart read those members; the
 * text box lists the network's weights instead of an equation. The chart's requests for y are
 * answered by walking along the stored curve with the counter m_nPontoFuncao, which
 * DrawEstimateChart must reset before each plot. Without results the grid still lists the
 * variables, with empty number cells.
 */
#include "views/fit/CEquacaoViewRNA.h"

#include "chart/VexFunctionEvent.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecordItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "views/fit/NetworkPages.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/fit/NetworkWeightsText.h"
#include "core/model/VariableKind.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>

namespace equacao_rna {

constexpr VexColor kYellow = VexRgb(255, 255, 0);
constexpr int kIconDoisValores = 3;

struct ColumnSpec {
    const char* caption;
    int width;
    int headerIcon;
    Qt::Alignment alignment;
};

// Two columns fewer than the base page: there is no t value and no coefficient. The order must
// match the enum below and the items appended in FillGridRow.
const ColumnSpec kColumns[] = {
    {"Tipo", 16, 8, Qt::AlignHCenter},       {"Variável", 20, -1, Qt::AlignLeft},
    {"Valor Médio", 50, -1, Qt::AlignRight}, {"Transf.", 40, -1, Qt::AlignHCenter},
    {"Elast.", 60, -1, Qt::AlignHCenter},
};

// These numbers differ from the base page's from the fourth item on: kTransf is 3 here and 5
// there. Rows of this page therefore cannot go through the base's WriteRow.
enum Item { kIcon, kName, kMedia, kTransf, kElast };

// Only headers get a colour; weights keep the text box's default one.
QTextCharFormat WeightsFormat(bool header)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontStyleHint(QFont::Monospace);
    f.setFontPointSize(10);
    f.setFontWeight(header ? QFont::Bold : QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(header);
    f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    if (header)
        f.setForeground(QColor(0, 0, 255));
    return f;
}

}  // namespace equacao_rna

CEquacaoViewRNA::CEquacaoViewRNA(CAmeldoDoc* document, QWidget* parent) : CEquacaoView(document, parent)
{
    setWindowTitle(QString::fromUtf8("Equação RNA"));
}

bool CEquacaoViewRNA::CloseRequested(const CAmeldoDoc& doc) const { return doc.m_Modelo.m_RL.Calculado == 0; }

// Follows the base's order of checks, but has no separate matrix step, because ComputeEstimates
// builds the data matrix itself.
void CEquacaoViewRNA::OnUpdate(ViewBase*, int hint)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    if (CloseRequested(*doc)) {
        PostCloseFrame(this);
        return;
    }
    if (m_bIgnoreUpdate) {
        // Clears the flag set by the base's OnInitialUpdate, so just one notification is skipped.
        m_bIgnoreUpdate = false;
        return;
    }
    if (!m_bStarted)
        return;
    // Counts from before a data change would index past the rebuilt matrices.
    SetDocument(doc);
    ComputeEstimates();
    if (!HasResults()) {
        ShowNothing();
        return;
    }
    m_nChartPages = RegressorCount();
    if (m_nVariavel < 0 || m_nVariavel >= RegressorCount())
        m_nVariavel = 0;
    FillGrid(hint);
    WriteEquationText();
    DrawEstimateChart(m_nVariavel);
    m_Equacao.moveCursor(QTextCursor::Start);
}

void CEquacaoViewRNA::ShowNothing()
{
    m_Chart.SetAutoRepaint(false);
    m_Chart.Series_Clear(0);
    m_Chart.Series_Clear(1);
    m_Chart.Title_Header(QString(), true, 8, true);
    m_Chart.SetAutoRepaint(true);
    m_Equacao.clear();
    m_nChartPages = 0;
    // Runs last and relies on HasResults being false: the variables are then listed with their
    // names and empty number cells, where the base page leaves the grid empty.
    FillGrid(1);
}

// Collects inputs in o and results in e, then copies e into the view whether or not it was
// computed. After a failure the members thus take the values of an empty NetworkEffects, and
// nothing of an earlier network remains.
void CEquacaoViewRNA::ComputeEstimates()
{
    NetworkEffects e;
    NetworkEffectsOptions o;
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    // The tests stop at the first failure and their order counts: the data matrix is built before
    // the network's shapes are compared with it, and the statistics that fill o come after both.
    if (doc && m_pModelo && m_pDados && m_pDados->BuildDataMatrix() != 0
        && NetworkShapesFit(*m_pModelo, *m_pDados, Bagged()) && NetworkInputStatistics(*m_pModelo, *m_pDados, o)) {
        o.evaluate = DocumentNetworkEvaluator(*doc, Bagged());
        o.bagged = Bagged();
        e = ComputeNetworkEffects(o);
    }
    m_bRedeCalculada = e.Ok();
    // These means come from the input statistics in o, not from e, and are what the grid shows.
    // Left empty without a result, they also make FillGridRow's size check fail.
    m_MediaEntradas = e.Ok() ? o.means : Eigen::VectorXd();
    m_Media = e.m_Media;
    m_Minimo = e.m_Minimo;
    m_Maximo = e.m_Maximo;
    twoValued = e.twoValued;
    m_EstimativaMedia = e.m_EstimativaMedia;
    m_EntradaMedia = e.m_EntradaMedia;
    m_SaidaRede = e.m_SaidaRede;
    m_Elasticidade = e.m_Elasticidade;
    m_Amostras = e.m_Amostras;
    m_Curvas = std::move(e.m_Curvas);
}

void CEquacaoViewRNA::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    int index = 0;
    for (const auto& c : equacao_rna::kColumns) {
        GridColumn* column = grid->AddColumn(
            new GridColumn(index++, QString::fromUtf8(c.caption), c.width, true, c.headerIcon, true, true));
        column->SetAlignment(c.alignment);
    }
}

// Mode 1 rebuilds the rows. Other modes are turned into 1 when numbers appear or disappear, or
// when the row count no longer matches the enabled variables.
void CEquacaoViewRNA::FillGrid(int mode)
{
    ResultGrid* grid = GetGridCtrl();
    if (!m_pModelo) {
        grid->ResetContent();
        grid->Populate();
        return;
    }
    // In place only over rows of numbers, one per enabled variable.
    if (mode != 1 && (m_bLinhasVazias || !HasResults() || grid->GetRecords().GetCount() != m_nNvConsid))
        mode = 1;
    if (mode == 1)
        grid->ResetContent();
    // Remembered for the next call: rows without numbers hold text items, which the in-place
    // branch of FillGridRow could not fill with values.
    m_bLinhasVazias = !HasResults();
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    for (int i = 0; i < m_nNv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i)
        if (!IsTextCode(v.Tipo(i)) && v.Habilitada(i) != 0)
            FillGridRow(i, m_pModelo->GetNumericVarPos(i), mode);
    if (mode == 1)
        grid->Populate();
    grid->RedrawControl();
}

// Works out the values first, then appends (mode 1) or rewrites the record at the enabled
// position. Without results, mean and elasticity stay 0.0 and are not shown, since the cells are
// filled with empty texts.
void CEquacaoViewRNA::FillGridRow(int var, int, int mode)
{
    using namespace equacao_rna;
    const int pos = m_pModelo->GetEnabledVarPos(var);
    if (pos < 0 || pos >= m_nNvConsid)
        return;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    const bool dependent = pos == m_nVarDepPos;
    int icon = var < v.Classificacao.size() ? v.Classificacao(var) - 1 : -1;
    QString name;
    if (var >= 0 && static_cast<std::size_t>(var) < v.Nome.size())
        name = QString::fromStdWString(v.Nome[static_cast<std::size_t>(var)]);
    double media = 0.0;
    double elast = 0.0;
    bool marked = false;
    const bool numbers = HasResults();
    if (numbers && dependent) {
        media = m_EstimativaMedia;
    } else if (numbers) {
        const int t = m_pModelo->GetRegressorVarPos(var);
        // An input outside either vector has no values to show, so its row is left alone.
        if (t < 0 || t >= m_MediaEntradas.size() || t >= m_Elasticidade.size())
            return;
        media = m_MediaEntradas(t);
        elast = m_Elasticidade(t) * 100.0;
        if (twoValued(t) != 0)
            icon = kIconDoisValores;
        // The estimate moves against the direction the user expects.
        const int crescimento = var < v.Crescimento.size() ? v.Crescimento(var) : 0;
        // The elasticity is already in percent here: 0.035 became 3.5 and is marked when
        // crescimento is 1, while -3.5 is marked when it is 0.
        marked = (elast < 0.0 && crescimento == 0) || (elast > 0.0 && crescimento == 1);
    }

    GridRecords& records = GetGridCtrl()->GetRecords();
    if (mode == 1) {
        auto* record = new CMessageRecord_Res;
        record->AddItem(new CMessageRecordItemIcon(icon));
        GridRecordItem* item = record->AddItem(new GridRecordItemText(name));
        if (marked) {
            item->SetTextColor(QColor(255, 0, 0));
            item->SetBold(true);
        }
        if (numbers) {
            record->AddItemDouble(media, 2, false, false);
            // The transformation cell stays empty on this page, but the item must exist so that
            // the elasticity lands at index 4.
            record->AddItem(new GridRecordItemText(QString()));
            GridRecordItem* e = record->AddItemDouble(elast, 2, true, false);
            if (dependent)
                e->SetCaption(QStringLiteral(" "));
        } else {
            for (int c = kMedia; c <= kElast; ++c)
                record->AddItem(new GridRecordItemText(QString()));
        }
        records.Add(record);
        return;
    }
    GridRecord* record = records.GetAt(pos);
    if (!record)
        return;
    // The cast gives null for a text item, so a value is written only into a cell that was made
    // for numbers.
    if (auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(kMedia))) {
        item->m_dValue = media;
        item->m_nDecimals = 2;
        item->m_bPercent = false;
    }
    if (auto* transf = dynamic_cast<GridRecordItemText*>(record->GetItem(kTransf)))
        transf->SetValue(QString());
    if (auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(kElast))) {
        item->m_dValue = elast;
        item->m_nDecimals = 2;
        item->m_bPercent = true;
        if (dependent)
            item->SetCaption(QStringLiteral(" "));
    }
}

// Plots the stored curve of one input between its minimum and maximum. m_nVariavel must already be
// this input, because OnFunctionCalculate picks the curve by it. A two-valued input also gets the
// curve's first and last values as separate points.
void CEquacaoViewRNA::DrawEstimateChart(int input)
{
    if (!HasResults() || input < 0 || input >= RegressorCount()) {
        m_Chart.Series_Clear(0);
        m_Chart.Series_Clear(1);
        return;
    }
    const NetworkCurve& curve = m_Curvas[static_cast<std::size_t>(input)];
    const double lo = m_Minimo(input);
    const double hi = m_Maximo(input);
    const std::array<CurvePoint, 2> ends{CurvePoint{lo, curve.front()[0]}, CurvePoint{hi, curve.back()[0]}};
    // A curve of n points has n - 1 gaps: 11 points from 0 to 10 would be 1 apart, with the last
    // exactly at the maximum.
    const double step = (hi - lo) / (kNetworkCurvePoints - 1);
    // The chart asks for the values right inside PlotEstimate, from the first.
    m_nPontoFuncao = 0;
    PlotEstimate(input, twoValued(input) != 0 ? &ends : nullptr, true, lo, step, kNetworkCurvePoints);
}

// Ignores the x it is given and returns the next stored value on each call, so the requests must
// come in ascending order from the first point. The clamp keeps the index inside the curve:
// further calls repeat the last value.
void CEquacaoViewRNA::OnFunctionCalculate(dadoFuncao* data)
{
    if (!data || !data->pY)
        return;
    m_nPontoFuncao = std::clamp(m_nPontoFuncao, 0, kNetworkCurvePoints - 1);
    // Without a curve for the input shown y stays as the chart set it (NaN).
    if (HasResults() && m_nVariavel >= 0 && m_nVariavel < RegressorCount())
        *data->pY = m_Curvas[static_cast<std::size_t>(m_nVariavel)][static_cast<std::size_t>(m_nPontoFuncao)][0];
    ++m_nPontoFuncao;
}

// The box is cleared before the test, so without results it stays empty instead of showing old
// weights.
void CEquacaoViewRNA::WriteEquationText()
{
    m_Equacao.clear();
    if (HasResults() && m_pModelo)
        WriteWeights();
}

// Passes the model's two weight matrices as a list of one network, without a number. The caller
// has already checked m_pModelo.
void CEquacaoViewRNA::WriteWeights()
{
    WriteWeightPieces({{m_pModelo->m_RNA.W1, m_pModelo->m_RNA.W2}}, false);
}

// Writes the networks one after another into the same box. When numbered, each passes its
// zero-based place in the list, otherwise -1. The decimal sign is read once, so the whole text
// uses the same one.
void CEquacaoViewRNA::WriteWeightPieces(const std::vector<std::pair<Eigen::MatrixXd, Eigen::MatrixXd>>& networks,
                                        bool numbered)
{
    m_Equacao.clear();
    QTextCursor cursor(m_Equacao.document());
    const std::wstring decimal = CurrentNumberFormat().decimal;
    for (std::size_t i = 0; i < networks.size(); ++i) {
        const int index = numbered ? static_cast<int>(i) : -1;
        for (const NetworkWeightsPiece& piece :
             NetworkWeightsPieces(networks[i].first, networks[i].second, index, decimal))
            // Each line break of the text is a paragraph of the box.
            cursor.insertText(QString::fromStdWString(piece.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                              equacao_rna::WeightsFormat(piece.header));
    }
    m_Equacao.moveCursor(QTextCursor::Start);
}
