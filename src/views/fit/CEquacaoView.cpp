/*
 * Fills one result page from the selected equation: a grid, a text box, a chart and a small spin.
 * OnInitialUpdate creates the children and runs the first computation; OnUpdate repeats the
 * computing and drawing when the document notifies. ComputeEstimates overwrites the
 * EstimateFunction part of the view, and grid, text and chart then read their numbers from there,
 * guarded by HasResults. The chart does not receive y values: it asks for them through an event
 * that OnFunctionCalculate answers for m_nVariavel, the zero-based regressor shown, which spin,
 * printing and refresh also change.
 */
#include "views/fit/CEquacaoView.h"

#include "chart/VexFunctionEvent.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/VariableIcons.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecordItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"
#include "views/fit/base/ModelCommandForwarding.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/fit/EquationTexts.h"
#include "core/model/VariableKind.h"

#include <QLayout>
#include <QResizeEvent>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cmath>
#include <limits>

namespace equacao_view {

constexpr VexColor kYellow = VexRgb(255, 255, 0);
// The constructor loads icons 0 to 21 in this order, so a row's icon number is an index into that
// list.
constexpr int kIconStrip = 22;
constexpr int kIconDoisValores = 3;
constexpr int kIconTipo = 8;

struct ColumnSpec {
    const char* caption;
    int width;
    int headerIcon;
    Qt::Alignment alignment;
};

// The order must match enum Item and the order in which WriteRow appends items, because in-place
// rewriting finds a cell by its Item number.
const ColumnSpec kColumns[] = {
    {"Tipo", 16, kIconTipo, Qt::AlignHCenter},   {"Variável", 20, -1, Qt::AlignLeft},
    {"Valor Médio", 50, -1, Qt::AlignRight},     {"t Calculado", 50, -1, Qt::AlignRight},
    {"Coef.Equação", 40, -1, Qt::AlignRight},    {"Transf.", 40, -1, Qt::AlignHCenter},
    {"Elast.", 60, -1, Qt::AlignHCenter},
};

// Items of a row after icon and name: decimals and "%" of the numbers.
enum Item { kIcon, kName, kMedia, kT, kCoef, kTransf, kElast };

// Sets weight, slant, underline and colour explicitly, so the body text carries nothing over from
// the underlined blue title inserted before it.
QTextCharFormat TextFormat(double points, bool underline, const QColor& colour)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontStyleHint(QFont::Monospace);
    f.setFontPointSize(points);
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(false);
    f.setFontUnderline(underline);
    f.setForeground(colour);
    f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    return f;
}

}  // namespace equacao_view

CEquacaoView::CEquacaoView(CAmeldoDoc* document, QWidget* parent) : CXTPGridViewChart(document, parent)
{
    // The view places its grid, text box, chart and spin itself (OnSize).
    delete layout();
    setWindowTitle(QString::fromUtf8("Função Estimativa"));
    std::vector<QIcon> icons;
    for (int i = 0; i < equacao_view::kIconStrip; ++i)
        icons.push_back(VariableIcon(i));
    GetGridCtrl()->SetImageList(std::move(icons));
}

CEquacaoView::~CEquacaoView()
{
    // The document holds a pointer for this page; clearing it here keeps it from outliving the
    // view.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        doc->m_pFrameEquacao = nullptr;
}

// The order matters: the children come first, then the base start-up, then m_bStarted, then
// columns and series, and the computed values last. If the chart cannot be created the method
// stops with m_bStarted false, so OnSize gives the grid the whole area and OnUpdate draws nothing.
void CEquacaoView::OnInitialUpdate()
{
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    m_bIgnoreUpdate = true;
    if (!m_Chart.Create(this, QRect(), kChartId))
        return;
    // The chart's command bar is not laid out here; its context menu still copies.
    if (m_Chart.m_Commander)
        m_Chart.m_Commander->hide();
    // Spin and text box are members, so they are destroyed before the QWidget base and have left
    // its child list by the time it deletes its children. Changing the parent hides a widget,
    // hence the show() calls.
    m_Spin.setParent(this);
    m_Spin.setObjectName(QStringLiteral("spin"));
    m_Spin.show();
    m_Equacao.setParent(this);
    m_Equacao.setObjectName(QStringLiteral("equacao"));
    m_Equacao.setLineWrapMode(QTextEdit::NoWrap);
    m_Equacao.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Equacao.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Equacao.show();
    // Its first update is the one m_bIgnoreUpdate swallows.
    CXTPGridViewChart::OnInitialUpdate();
    // A provisional count, one page per enabled variable except the dependent one: 5 enabled
    // variables give 4 pages. It is replaced below by RegressorCount, or by 0 in ShowNothing.
    m_nChartPages = std::max(0, m_nNvConsid - 1);
    m_bStarted = true;
    CreateGridColumns();
    // Repainting is off while the series are added. Their numbers follow the order of the calls,
    // and the drawing code relies on 0 being points and 1 the line.
    m_Chart.SetAutoRepaint(false);
    m_Chart.AddSeries(kVexKindPoint);  // series 0: the two points of a two-valued regressor
    m_Chart.AddSeries(kVexKindLine);   // series 1: the function
    m_Chart.SetAutoRepaint(true);
    // The spin counts from 1 while m_nVariavel counts from 0; OnDeltaposSpin uses just the
    // direction of a step and checks the limits itself.
    m_Spin.SetRange(1, m_nNvConsid - 1);
    m_Spin.resize(22, 18);
    m_Spin.raise();
    connect(&m_Spin, &DeltaSpin::deltaPos, this, &CEquacaoView::OnDeltaposSpin);

    // The matrices have to be built before ComputeEstimates, which gives an empty estimate when
    // m_bBuilt is false.
    m_bBuilt = m_pModelo && m_pDados && BuildEquationMatrices(*m_pModelo, *m_pDados);
    ComputeEstimates();
    m_nVariavel = 0;
    if (HasResults()) {
        m_nChartPages = RegressorCount();
        DrawEstimateChart(0);
        FillGrid(1);
        WriteEquationText();
        m_Equacao.moveCursor(QTextCursor::Start);
    } else {
        ShowNothing();
    }
    // A resize that came before m_bStarted was set gave the grid the whole area, so the four-part
    // layout is applied here.
    OnSize(width(), height());
}

// The hint is handed on as FillGrid's mode: 1 rebuilds the rows, another value rewrites them in
// place where possible.
void CEquacaoView::OnUpdate(ViewBase*, int hint)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    // Tested before the ignore flag, so a model that is no longer calculated closes the page even
    // on the update that would otherwise be swallowed.
    if (doc->m_Modelo.m_RL.Calculado == 0) {
        PostCloseFrame(this);
        return;
    }
    if (m_bIgnoreUpdate) {
        m_bIgnoreUpdate = false;
        return;
    }
    if (!m_bStarted)
        return;
    // Takes the variable counts over again before the matrices and rows that are sized by them.
    SetDocument(doc);
    m_bBuilt = BuildEquationMatrices(doc->m_Modelo, doc->m_Dados);
    ComputeEstimates();
    if (!HasResults()) {
        ShowNothing();
        return;
    }
    m_nChartPages = RegressorCount();
    // The regressor on display is kept across a refresh unless it no longer exists: index 4 of 6
    // regressors falls back to 0 when the new model has 4.
    if (m_nVariavel < 0 || m_nVariavel >= RegressorCount())
        m_nVariavel = 0;
    FillGrid(hint);
    WriteEquationText();
    DrawEstimateChart(m_nVariavel);
    m_Equacao.moveCursor(QTextCursor::Start);
}

void CEquacaoView::ShowNothing()
{
    ResultGrid* grid = GetGridCtrl();
    grid->ResetContent();
    grid->Populate();
    m_Chart.SetAutoRepaint(false);
    m_Chart.Series_Clear(0);
    m_Chart.Series_Clear(1);
    m_Chart.Title_Header(QString(), true, 8, true);
    m_Chart.SetAutoRepaint(true);
    m_Equacao.clear();
    m_nChartPages = 0;
}

// Print pages count from 1 and regressors from 0, so page 3 shows index 2. The page uses the live
// chart, which is redrawn only if it shows another regressor; m_nVariavel therefore moves with the
// pages.
void CEquacaoView::GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle)
{
    *chart = &m_Chart;
    *title = QString::fromUtf8("Gráfico da elasticidade da função no ponto médio");
    subtitle->clear();
    if (chartPage != m_nVariavel + 1) {
        m_nVariavel = chartPage - 1;
        DrawEstimateChart(m_nVariavel);
    }
}

// Brings back the regressor that OnCommand saved before the preview, since GetChartPage may have
// left the chart on another one.
void CEquacaoView::OnEndPrintPreview()
{
    if (m_nVariavel != m_nVariavelSalva) {
        m_nVariavel = m_nVariavelSalva;
        DrawEstimateChart(m_nVariavel);
    }
    CXTPGridViewChart::OnEndPrintPreview();
}

void CEquacaoView::CreateGridColumns()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(true);
    int index = 0;
    for (const auto& c : equacao_view::kColumns) {
        GridColumn* column = grid->AddColumn(
            new GridColumn(index++, QString::fromUtf8(c.caption), c.width, true, c.headerIcon, true, true));
        column->SetAlignment(c.alignment);
    }
}

// Mode 1 empties the grid and appends rows; other modes rewrite the existing ones. Rows run in
// table order over enabled variables that are not text, which makes a row's index equal to the
// enabled position WriteRow looks up later.
void CEquacaoView::FillGrid(int mode)
{
    ResultGrid* grid = GetGridCtrl();
    if (!HasResults() || !m_pModelo) {
        grid->ResetContent();
        grid->Populate();
        return;
    }
    // In place only while the records are still one per enabled variable.
    if (mode != 1 && grid->GetRecords().GetCount() != m_nNvConsid)
        mode = 1;
    if (mode == 1)
        grid->ResetContent();
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    for (int i = 0; i < m_nNv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i)
        if (!IsTextCode(v.Tipo(i)) && v.Habilitada(i) != 0)
            FillGridRow(i, m_pModelo->GetNumericVarPos(i), mode);
    // Populate is needed when records were added anew; rewritten values just need the redraw.
    if (mode == 1)
        grid->Populate();
    grid->RedrawControl();
}

// Looks up code and degree at the variable's enabled position (row) and the selected equation
// (column). A position or equation outside the matrix gives an empty text.
QString CEquacaoView::TransformationText(int var, bool dependent) const
{
    const int pos = m_pModelo->GetEnabledVarPos(var);
    const dadoRL& rl = m_pModelo->m_RL;
    if (pos < 0 || pos >= rl.EQ.rows() || m_nNeSelec >= rl.EQ.cols())
        return QString();
    return QString::fromStdWString(
        TransformationName(rl.EQ(pos, m_nNeSelec), rl.grau(pos, m_nNeSelec), dependent, CurrentNumberFormat()));
}

void CEquacaoView::FillGridRow(int var, int, int mode)
{
    const int pos = m_pModelo->GetEnabledVarPos(var);
    if (pos < 0 || pos >= m_nNvConsid)
        return;
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    RowValues row;
    row.dependent = var == m_nVarDep;
    // Classifications count from 1 and icons from 0: classification 4 gives icon 3. A variable
    // without a classification gets -1.
    row.icon = var < v.Classificacao.size() ? v.Classificacao(var) - 1 : -1;
    if (var >= 0 && static_cast<std::size_t>(var) < v.Nome.size())
        row.name = QString::fromStdWString(v.Nome[static_cast<std::size_t>(var)]);
    row.transf = TransformationText(var, row.dependent);
    // The dependent variable's row takes the estimate's mean and the equation's constant. Its t
    // value sits after those of the regressors: with 3 regressors, tValues(0) to tValues(2) are
    // theirs and tValues(3) is this one.
    if (row.dependent) {
        row.media = m_EstimativaMedia;
        row.t = tValues(Count());
        row.coef = m_Constante;
    } else {
        // Regressor positions leave out the dependent variable, so they differ from pos and are
        // checked against Count() separately.
        const int t = m_pModelo->GetRegressorVarPos(var);
        if (t < 0 || t >= Count())
            return;
        row.media = m_Media(t);
        row.t = tValues(t);
        row.coef = m_Coeficientes(t);
        row.elast = elasticities(t) * 100.0;
        if (twoValued(t))
            row.icon = equacao_view::kIconDoisValores;
        // The elasticity's sign against the sign the user expects.
        const int crescimento = var < v.Crescimento.size() ? v.Crescimento(var) : 0;
        // With crescimento 0 a falling estimate is marked, with another value a rising one: an
        // elasticity of -0.12 becomes -12.0 and is marked when crescimento is 0. Exactly zero is
        // not marked.
        row.marked = (row.elast < 0.0 && crescimento == 0) || (row.elast > 0.0 && crescimento != 0);
    }
    WriteRow(row, pos, mode);
}

// Appending ignores pos, so callers must append in ascending enabled position; the other modes
// fetch the record by pos.
void CEquacaoView::WriteRow(const RowValues& row, int pos, int mode)
{
    using namespace equacao_view;
    GridRecords& records = GetGridCtrl()->GetRecords();
    if (mode == 1) {
        auto* record = new CMessageRecord_Res;
        record->AddItem(new CMessageRecordItemIcon(row.icon));
        GridRecordItem* name = record->AddItem(new GridRecordItemText(row.name));
        if (row.marked) {
            name->SetTextColor(QColor(255, 0, 0));
            name->SetBold(true);
        }
        record->AddItemDouble(row.media, 4, false, false);
        record->AddItemDouble(row.t, 2, false, false);
        record->AddItemDouble(row.coef, 6, false, false);
        record->AddItem(new GridRecordItemText(row.transf));
        GridRecordItem* elast = record->AddItemDouble(row.elast, 2, true, false);
        // The dependent variable has no elasticity, so a blank caption covers the 0.0 stored in
        // the item.
        if (row.dependent)
            elast->SetCaption(QStringLiteral(" "));
        records.Add(record);
        return;
    }
    GridRecord* record = records.GetAt(pos);
    if (!record)
        return;
    const struct {
        Item item;
        double value;
        int decimals;
        bool percent;
    } numbers[] = {{kMedia, row.media, 4, false}, {kT, row.t, 2, false}, {kCoef, row.coef, 6, false},
                   {kElast, row.elast, 2, true}};
    // An item that is missing or does not hold a number is passed over, leaving the rest of the
    // row to be updated.
    for (const auto& n : numbers) {
        auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(n.item));
        if (!item)
            continue;
        item->m_dValue = n.value;
        item->m_nDecimals = n.decimals;
        item->m_bPercent = n.percent;
    }
    if (auto* transf = dynamic_cast<GridRecordItemText*>(record->GetItem(kTransf)))
        transf->SetValue(row.transf);
    if (row.dependent)
        if (GridRecordItem* elast = record->GetItem(kElast))
            elast->SetCaption(QStringLiteral(" "));
}

// Clears each series before refilling it, so points of a two-valued regressor do not remain under
// the next one. The function's x values are start, start + step and so on: start 10, step 2 and 31
// values end at 70.
void CEquacaoView::PlotEstimate(int regressor, const std::array<CurvePoint, 2>* points, bool function,
                                double start, double step, long count)
{
    m_Chart.Series_Clear(0);
    if (points)
        for (const CurvePoint& p : *points)
            m_Chart.Series_AddXY(0, p.x, p.y, QString(), equacao_view::kYellow);
    m_Chart.Series_Clear(1);
    if (function)
        m_Chart.Series_SetFunction(1, kVexFunctionCalculated, count, start, step);
    QString name;
    // Without a model, or with an index that has no name, the header is written without a variable
    // name.
    const int var = m_pModelo ? m_pModelo->GetRegressorVarIndex(regressor) : -1;
    if (var >= 0 && static_cast<std::size_t>(var) < m_pModelo->m_Variaveis.Nome.size())
        name = QString::fromStdWString(m_pModelo->m_Variaveis.Nome[static_cast<std::size_t>(var)]);
    m_Chart.Title_Header(QStringLiteral("Estimativa p/") + name, true, 8, true);
}

// Callers must set m_nVariavel to the same regressor first, because OnFunctionCalculate works from
// m_nVariavel and not from this argument. Without results, or with an index out of range, both
// series are emptied.
void CEquacaoView::DrawEstimateChart(int regressor)
{
    if (!HasResults() || regressor < 0 || regressor >= Count()) {
        m_Chart.Series_Clear(0);
        m_Chart.Series_Clear(1);
        return;
    }
    std::array<CurvePoint, 2> points{};
    const bool two = twoValued(regressor) != 0;
    if (two)
        points = TwoValuedPoints(*this, regressor);
    PlotEstimate(regressor, two ? &points : nullptr, true, m_Minimo(regressor),
                 EstimateCurveStep(m_Minimo(regressor), m_Maximo(regressor)));
}

void CEquacaoView::WriteTexts(const QString& title, const std::wstring& body)
{
    using equacao_view::TextFormat;
    m_Equacao.clear();
    QTextCursor cursor(m_Equacao.document());
    cursor.insertText(title + QStringLiteral(":\n\n"), TextFormat(10, true, QColor(0, 0, 255)));
    // Each line break of the text is a paragraph of the box.
    cursor.insertText(QString::fromStdWString(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                      TextFormat(8, false, QColor(0, 0, 0)));
    // Puts the caret back at the top, so a long text shows its beginning.
    m_Equacao.moveCursor(QTextCursor::Start);
}

void CEquacaoView::WriteEquationText()
{
    if (!HasResults() || !m_pModelo) {
        m_Equacao.clear();
        return;
    }
    WriteTexts(QString::fromUtf8("Função Estimativa"), EstimateFunctionText(*m_pModelo));
}

// Assigns the whole EstimateFunction base at once. When the matrices or the data are not there, an
// empty one replaces it, so no number of an earlier model stays behind.
void CEquacaoView::ComputeEstimates()
{
    static_cast<EstimateFunction&>(*this) =
        m_bBuilt && m_pModelo && m_pDados ? ComputeEstimateFunction(*m_pModelo, *m_pDados) : EstimateFunction();
}

// Writes y through the pointer supplied by the chart. Without results it is NaN, not zero, so that
// a missing value cannot pass for an estimate of 0.
void CEquacaoView::OnFunctionCalculate(dadoFuncao* data)
{
    if (!data || !data->pY)
        return;
    *data->pY = HasResults() ? EstimateCurveValue(*this, m_nVariavel, data->x)
                             : std::numeric_limits<double>::quiet_NaN();
}

// The event type tells that the cast is valid. The handler is virtual, so a derived page answers
// the same event with its own values.
bool CEquacaoView::event(QEvent* event)
{
    if (event->type() == VEXCHART_FUNCTIONCALCULATE) {
        OnFunctionCalculate(static_cast<VexFunctionEvent*>(event)->Data());
        return true;
    }
    return CXTPGridViewChart::event(event);
}

void CEquacaoView::resizeEvent(QResizeEvent* event)
{
    CXTPGridViewChart::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

// The lower and right parts take the odd pixel: 801 x 601 gives a grid 300 high, a text box of 400
// x 301 and a chart of 401 x 301. The spin, 22 wide, then sits at x 779, y 300, and is raised
// above the chart.
void CEquacaoView::OnSize(int cx, int cy)
{
    ResultGrid* grid = GetGridCtrl();
    if (!m_bStarted) {
        grid->setGeometry(0, 0, cx, cy);
        return;
    }
    const int h = cy / 2;
    const int w = cx / 2;
    grid->setGeometry(0, 0, cx, h);
    m_Equacao.setGeometry(0, h, w, cy - h);
    m_Chart.setGeometry(w, h, cx - w, cy - h);
    m_Spin.move(cx - m_Spin.width(), h);
    m_Spin.raise();
}

// Stops at both ends without wrapping. With 5 enabled variables the index runs from 0 to 3; a
// delta of zero counts as a step back. The chart is redrawn only when the index changed.
void CEquacaoView::OnDeltaposSpin(int delta)
{
    const int before = m_nVariavel;
    if (delta > 0) {
        if (m_nVariavel < m_nNvConsid - 2)
            ++m_nVariavel;
    } else if (m_nVariavel >= 1) {
        --m_nVariavel;
    }
    if (m_nVariavel != before)
        DrawEstimateChart(m_nVariavel);
}

// Must name the same commands as OnCommand: the forwarded ones, ID_MODELOS and those of the base.
bool CEquacaoView::HasCommandHandler(quint16 id) const
{
    return IsForwardedCommand(ForwardingFamily::Equacao, id) || id == ID_MODELOS
           || CXTPGridViewChart::HasCommandHandler(id);
}

void CEquacaoView::OnCommand(quint16 id)
{
    if (IsForwardedCommand(ForwardingFamily::Equacao, id)) {
        ForwardToModelFrame(m_pDoc, id);
        return;
    }
    switch (id) {
    case ID_MODELOS:
        if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
            doc->ChooseEquation();
        break;
    // The regressor is saved before the base opens the preview, whose pages change m_nVariavel;
    // OnEndPrintPreview reads the saved value.
    case ID_FILE_PRINT_PREVIEW:
        m_nVariavelSalva = m_nVariavel;
        CXTPGridViewChart::OnCommand(id);
        break;
    default: CXTPGridViewChart::OnCommand(id); break;
    }
}

// The forwarding rule is asked first, and the base sees just the commands that rule does not
// settle.
bool CEquacaoView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (ApplyForwardingRule(ForwardingFamily::Equacao, id, dynamic_cast<CAmeldoDoc*>(GetDocument()), ui))
        return true;
    return CXTPGridViewChart::OnUpdateCommand(id, ui);
}

void CEquacaoView::OnEditCopy()
{
    // The box's selection when there is one (text and rich text), else the chart.
    if (m_Equacao.textCursor().hasSelection())
        m_Equacao.copy();
    else
        m_Chart.Export_CopyToClipboardMetafile(true);
}
