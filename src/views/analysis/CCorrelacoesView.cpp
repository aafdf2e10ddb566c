/*
 * Shows the correlations between a model's variables as a grid shared by two tabs and as two bar
 * charts for one chosen variable. A refresh in OnUpdate runs in a fixed order: the variable count,
 * the two matrices with their aliases, the charts, then the grid, which needs the colours the
 * charts have just assigned. Two fields hold the view's choices: m_nVariavel is the matrix row
 * drawn in the charts, and m_bIsoladas tells which matrix the grid shows. The spin therefore
 * redraws only the charts, and a change of tab rewrites only the grid.
 */
#include "views/analysis/CCorrelacoesView.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentDialogs.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultTabWidget.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/DocumentFrames.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "core/analysis/CCorrelacoes.h"
#include "views/fit/base/ModelCommandForwarding.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/model/VariableKind.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QPalette>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace correlacoes_view {

constexpr quint16 kVariavelAExibir = 32851;

// Above 0.8 in magnitude: a pair close to collinear. A NaN fails the test.
constexpr double kLimiteForte = 0.8;

// The sign does not matter: -0.85 is red, while exactly 0.8 keeps the palette's text colour.
QColor CorDoValor(double valor)
{
    if (std::abs(valor) > kLimiteForte)
        return QColor(255, 0, 0);
    return QApplication::palette().color(QPalette::Text);
}

QColor ParaQColor(VexColor c)
{
    return QColor(VexRed(c), VexGreen(c), VexBlue(c));
}

// The layout is what lets MostrarGradeNaAba put the grid into the page; a page without one is
// passed over there.
QWidget* NovaPagina(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

}  // namespace correlacoes_view

CCorrelacoesView::CCorrelacoesView(CAmeldoDoc* document, QWidget* parent)
    : CXTPGridViewChart(document, parent)
{
    // The view places its tab control, charts and spin itself (OnSize).
    delete layout();
    setWindowTitle(QString::fromUtf8("Correlações entre variáveis"));
    connect(&m_Spin, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpin(delta); });
}

CCorrelacoesView::~CCorrelacoesView() = default;

QWidget* CCorrelacoesView::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* view = new CCorrelacoesView(&document, parent);
    if (parent) {
        const QString caption = QString::fromUtf8("Correlações entre variáveis");
        parent->setProperty(DocumentFrames::kTitleCaption, caption);
        parent->setWindowTitle(document.GetTitle() + QStringLiteral(" - ") + caption);
    }
    // The constructor builds no tabs, columns or charts, so this call must follow it before the
    // view can show anything.
    view->OnInitialUpdate();
    return view;
}

// Until m_bIniciada is set, OnUpdate fills nothing and OnSize places nothing. If a chart cannot be
// created, the early return leaves the flag false and the view stays in that state.
void CCorrelacoesView::OnInitialUpdate()
{
    using namespace correlacoes_view;
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    m_bIsoladas = true;
    m_nVariavel = 0;

    m_pTab = new ResultTabWidget(this);
    m_pTab->setObjectName(QString::number(kTabId));
    if (!m_GraficoIsoladas.Create(this, QRect(), kGraficoIsoladasId) ||
        !m_GraficoInfluencia.Create(this, QRect(), kGraficoInfluenciaId))
        return;
    m_GraficoIsoladas.setObjectName(QString::number(kGraficoIsoladasId));
    m_GraficoInfluencia.setObjectName(QString::number(kGraficoInfluenciaId));
    // Nothing lays the charts' command bars out; shown, they would cover
    // the grid.
    for (CVexChart* chart : {&m_GraficoIsoladas, &m_GraficoInfluencia})
        if (chart->m_Commander)
            chart->m_Commander->hide();
    m_Spin.setParent(this);
    m_Spin.setObjectName(QString::number(kSpinId));
    m_Spin.SetToolTip(StringTable::Get(kVariavelAExibir));
    m_Spin.show();

    CriarColunas();
    CriarSeries();
    AjustarSpin();
    // Columns, series and spin now exist, so an update or a resize arriving from here on can do
    // its work.
    m_bIniciada = true;

    // Both tabs show the one grid: it moves into the page of the tab chosen.
    m_pTab->InsertItem(0, QStringLiteral("Isoladas"), NovaPagina(m_pTab));
    m_pTab->InsertItem(1, QString::fromUtf8("Influência"), NovaPagina(m_pTab));
    m_pTab->SetCurSel(0);
    MostrarGradeNaAba(0);

    CXTPGridViewChart::OnInitialUpdate();
    // One chart page for each variable, numbered from 1 as GetChartPage expects.
    m_nChartPages = m_nColunasVariaveis;

    // Connected only after the first tab is selected, because OnAlternar flips m_bIsoladas without
    // looking at the index. A signal from SetCurSel(0) would leave the flag and the tabs out of
    // step.
    connect(m_pTab, &ResultTabWidget::selectionChanged, this, [this](int index) {
        MostrarGradeNaAba(index);
        OnAlternar();
    });
    m_pTab->raise();
    m_pTab->show();
    m_Spin.raise();
    // Resizes that came before the flag was set were ignored, so the current size is applied here.
    OnSize(width(), height());
    m_pTab->setFocus();
}

void CCorrelacoesView::OnUpdate(ViewBase*, int)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    // Without a calculated regression there is nothing to correlate, so the view asks for its
    // frame to be closed and leaves its contents alone.
    if (!doc || doc->m_Modelo.m_RL.Calculado == 0) {
        PostCloseFrame(this);
        return;
    }
    SetDocument(doc);
    if (!m_bIniciada)
        return;
    AjustarContagem();
    Calcular();
    PreencherGraficos();
    // Mode 1 makes the rows anew, since the number of variables may have changed.
    PreencherGrade(1);
}

void CCorrelacoesView::AjustarContagem()
{
    // Fewer than two variables have no correlations to show.
    const int n = m_nNvConsid >= 2 ? m_nNvConsid : 0;
    // Rebuilt only when the count differs. The records go first because each holds one item per
    // column. Going from 5 variables to 3 removes all five numeric columns and adds three, while
    // the fixed columns on the left stay.
    if (n != m_nColunasVariaveis) {
        ResultGrid* grid = GetGridCtrl();
        grid->ResetContent();
        grid->Model().RemoveColumnsFrom(kColunasFixas);
        for (int p = 0; p < n; ++p) {
            GridColumn* column = grid->AddColumn(new GridColumn(kColunasFixas + p, QString(), 80));
            column->SetAlignment(Qt::AlignRight);
            column->SetHeaderAlignment(Qt::AlignHCenter);
        }
        m_nColunasVariaveis = n;
        m_Spin.SetRange(1, n);
    }
    m_nChartPages = n;
    // Keeps the chosen variable within the new count: position 5 becomes 2 when n is 3. The inner
    // max keeps the upper bound at 0 when n is 0, as clamp needs bounds in order.
    m_nVariavel = std::clamp(m_nVariavel, 0, std::max(n - 1, 0));
}

void CCorrelacoesView::CriarColunas()
{
    ResultGrid* grid = GetGridCtrl();
    grid->SetAutoColumnSizing(false);
    grid->AddColumn(new GridColumn(0, QStringLiteral("Id"), 20));
    grid->AddColumn(new GridColumn(1, QString::fromUtf8("Variável"), 200));
    grid->AddColumn(new GridColumn(2, QStringLiteral("Transf."), 60));
    grid->AddColumn(new GridColumn(3, QStringLiteral("Alias"), 60))->SetAlignment(Qt::AlignHCenter);
    // With the stored count at zero, AjustarContagem sees a difference for any usable model and
    // adds the numeric columns.
    m_nColunasVariaveis = 0;
    AjustarContagem();
}

void CCorrelacoesView::CriarSeries()
{
    for (CVexChart* chart : {&m_GraficoIsoladas, &m_GraficoInfluencia}) {
        chart->AddSeries(kVexKindBar);
        // Each bar gets its own colour, which also marks the variable's row in the grid and so
        // does the work of the hidden legend.
        chart->Series_SetColorEachPoint(0, true);
        chart->Legend_SetVisible(false);
    }
}

void CCorrelacoesView::AjustarSpin()
{
    m_Spin.SetRange(1, m_nColunasVariaveis);
    m_Spin.raise();
    m_Spin.setGeometry(0, 0, m_Spin.sizeHint().width(), m_Spin.sizeHint().height());
}

// An index outside the table gives NaN. This covers the empty matrices left when there is no model
// or data, since Eigen's own bounds check is only an assertion.
double CCorrelacoesView::Elemento(const Eigen::MatrixXd& tabela, int i, int j)
{
    if (i < 0 || j < 0 || i >= tabela.rows() || j >= tabela.cols())
        return std::numeric_limits<double>::quiet_NaN();
    return tabela(i, j);
}

// A position counts only the enabled variables, so it is first translated into an index of the
// variable table. A failed lookup, even one that throws, gives an empty name.
QString CCorrelacoesView::NomeNaPosicao(int pos) const
{
    if (!m_pModelo)
        return QString();
    try {
        const int var = m_pModelo->GetEnabledVarIndex(pos);
        const auto& nomes = m_pModelo->m_Variaveis.Nome;
        if (var >= 0 && static_cast<std::size_t>(var) < nomes.size())
            return QString::fromStdWString(nomes[static_cast<std::size_t>(var)]);
    } catch (const std::exception&) {
    }
    return QString();
}

void CCorrelacoesView::Calcular()
{
    const int n = m_nColunasVariaveis;
    // Emptied first, so that no values of an earlier calculation remain when the model or the data
    // is missing.
    m_Isoladas.resize(0, 0);
    m_Parciais.resize(0, 0);
    if (m_pModelo && m_pDados && n > 0) {
        try {
            // The constructor does the whole calculation and fills both matrices through its
            // references; the object is not used afterwards.
            CCorrelacoes correlacoes(m_pModelo, m_pDados, m_Isoladas, m_Parciais);
        } catch (const std::exception& e) {
            Trace(std::string("CCorrelacoesView: correlações não calculadas: ") + e.what());
            // Either matrix may be partly filled when the exception arrives, so both are replaced
            // by n by n tables of NaN.
            m_Isoladas.setConstant(n, n, std::numeric_limits<double>::quiet_NaN());
            m_Parciais.setConstant(n, n, std::numeric_limits<double>::quiet_NaN());
        }
    }

    // Aliases by position: "y" for the dependent variable, "x<p + 1>" for
    // every other one.
    m_Legendas.clear();
    if (m_pModelo) {
        const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
        // The smallest of the three sizes keeps every read of Tipo and Habilitada within its
        // table.
        const int nv = std::min<int>({m_nNv, static_cast<int>(variaveis.Tipo.size()),
                                      static_cast<int>(variaveis.Habilitada.size())});
        // Here i walks the whole variable table and p counts the variables kept. For a text
        // column, a regressor, the dependent and another regressor, all enabled, the aliases are
        // "x1", "y" and "x3": the dependent uses up a number.
        for (int i = 0, p = 0; i < nv && p < n; ++i) {
            if (IsTextCode(variaveis.Tipo(i)) || variaveis.Habilitada(i) == 0)
                continue;
            legendaVariavel legenda;
            legenda.alias = i == m_nVarDep ? QStringLiteral("y") : QStringLiteral("x%1").arg(p + 1);
            m_Legendas.push_back(legenda);
            ++p;
        }
    }
    // A variable table that disagrees with the count still gives every
    // position a legend.
    while (static_cast<int>(m_Legendas.size()) < n)
        m_Legendas.push_back({0, QStringLiteral("x%1").arg(m_Legendas.size() + 1)});

    ResultGrid* grid = GetGridCtrl();
    for (int p = 0; p < n; ++p) {
        if (GridColumn* column = grid->GetColumns().GetAt(p + kColunasFixas)) {
            column->SetCaption(m_Legendas[static_cast<std::size_t>(p)].alias);
            column->SetAlignment(Qt::AlignRight);
            column->SetHeaderAlignment(Qt::AlignHCenter);
        }
    }
    // Tells attached headers that the captions changed. With n at 0 the last section would lie
    // before the first, hence the test.
    if (n > 0)
        emit grid->Model().headerDataChanged(Qt::Horizontal, kColunasFixas, kColunasFixas + n - 1);
}

void CCorrelacoesView::PreencherGraficos()
{
    ++m_nPreenchimentosGraficos;
    m_GraficoIsoladas.Series_Clear(0);
    m_GraficoInfluencia.Series_Clear(0);
    const int n = m_nColunasVariaveis;
    for (int i = 0; i < n; ++i) {
        // Bars stand at 1 to n, and bar i + 1 is column i of the chosen variable's matrix row.
        const long ponto = m_GraficoIsoladas.Series_AddXY(
            0, i + 1, Elemento(m_Isoladas, m_nVariavel, i), QString(), kVexAutoColor);
        // The colour the first chart picked is read back and passed to the second chart and to the
        // legend, so a variable looks the same in both charts and in the grid's swatch.
        const VexColor cor = m_GraficoIsoladas.Series_GetPointColor(0, ponto);
        m_GraficoInfluencia.Series_AddXY(0, i + 1, Elemento(m_Parciais, m_nVariavel, i), QString(),
                                         cor);
        if (static_cast<std::size_t>(i) < m_Legendas.size())
            m_Legendas[static_cast<std::size_t>(i)].cor = cor;
    }
    const QString nome = n > 0 ? NomeNaPosicao(m_nVariavel) : QString();
    m_GraficoIsoladas.Title_Header(QString::fromUtf8("Correlações isoladas p/%1").arg(nome), true,
                                   8, true);
    m_GraficoInfluencia.Title_Header(QString::fromUtf8("Correlações com influência p/%1").arg(nome),
                                     true, 8, true);
}

// Mode 1 discards the records and adds new ones; another mode rewrites the existing records in
// place.
void CCorrelacoesView::PreencherGrade(int modo)
{
    ResultGrid* grid = GetGridCtrl();
    if (modo == 1)
        grid->ResetContent();
    for (int q = 0; q < m_nColunasVariaveis; ++q) {
        int v = -1;
        try {
            v = m_pModelo ? m_pModelo->GetEnabledVarIndex(q) : -1;
        } catch (const std::exception&) {
            // A failed lookup still produces a row, only without a name. Row number and position
            // must stay equal, because the in-place update finds its record by position.
            v = -1;
        }
        PreencherRegistro(q, &v, modo);
    }
    if (modo == 1)
        grid->Populate();
    grid->RedrawControl();
}

void CCorrelacoesView::PreencherRegistro(int pos, int* var, int modo)
{
    using namespace correlacoes_view;
    const int n = m_nColunasVariaveis;
    if (pos < 0 || pos >= n || !var || static_cast<std::size_t>(pos) >= m_Legendas.size())
        return;
    const legendaVariavel& legenda = m_Legendas[static_cast<std::size_t>(pos)];

    // The dependent variable's transformation is in the last row of the
    // equation's tables.
    QString transformacao;
    QString nome;
    if (m_pModelo) {
        const dadoRL& rl = m_pModelo->m_RL;
        const bool dependente = *var == m_nVarDep;
        // With four variables the dependent reads row 3, whatever its position.
        const int linha = dependente ? n - 1 : pos;
        const int eq = m_nNeSelec;
        // A row or an equation outside either table leaves the transformation empty.
        if (linha >= 0 && eq >= 0 && linha < rl.EQ.rows() && eq < rl.EQ.cols() &&
            linha < rl.grau.rows() && eq < rl.grau.cols())
            transformacao = QString::fromStdWString(
                TransformationName(static_cast<int>(rl.EQ(linha, eq)), rl.grau(linha, eq),
                                   dependente, CurrentNumberFormat()));
        const auto& nomes = m_pModelo->m_Variaveis.Nome;
        if (*var >= 0 && static_cast<std::size_t>(*var) < nomes.size())
            nome = QString::fromStdWString(nomes[static_cast<std::size_t>(*var)]);
    }
    const Eigen::MatrixXd& tabela = m_bIsoladas ? m_Isoladas : m_Parciais;

    if (modo == 1) {
        auto* record = new CMessageRecord_Res;
        record->AddItem(new GridRecordItemText())->SetBackgroundColor(ParaQColor(legenda.cor));
        record->AddItem(new GridRecordItemText(nome));
        record->AddItem(new GridRecordItemText(transformacao));
        record->AddItem(new GridRecordItemText(legenda.alias));
        for (int d = 0; d < n; ++d) {
            const double valor = Elemento(tabela, pos, d);
            // The diagonal pairs a variable with itself and is shown without decimals; the other
            // values get two.
            record->AddItemDouble(valor, d == pos ? 0 : 2, false, false)
                ->SetTextColor(CorDoValor(valor));
        }
        GetGridCtrl()->GetRecords().Add(record);
        return;
    }

    // The items are found by the order in which mode 1 added them: swatch, three texts, then the
    // numbers. An item of another type is passed over.
    GridRecord* record = GetGridCtrl()->GetRecords().GetAt(pos);
    if (!record)
        return;
    if (GridRecordItem* swatch = record->GetItem(0))
        swatch->SetBackgroundColor(ParaQColor(legenda.cor));
    const QString textos[] = {nome, transformacao, legenda.alias};
    for (int i = 0; i < 3; ++i)
        if (auto* item = dynamic_cast<GridRecordItemText*>(record->GetItem(i + 1)))
            item->SetValue(textos[i]);
    for (int d = 0; d < n; ++d) {
        auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(kColunasFixas + d));
        if (!item)
            continue;
        item->m_dValue = Elemento(tabela, pos, d);
        item->m_nDecimals = d == pos ? 0 : 2;
        item->m_bPercent = false;
        // The colour is worked out again because a pair can be above the limit in one matrix and
        // below it in the other.
        item->SetTextColor(CorDoValor(item->m_dValue));
    }
    GetGridCtrl()->setUpdatesEnabled(true);
}

void CCorrelacoesView::OnAlternar()
{
    m_bIsoladas = !m_bIsoladas;
    // Both matrices are already calculated, so switching only rewrites the values in the existing
    // rows.
    PreencherGrade(2);
}

void CCorrelacoesView::MostrarGradeNaAba(int index)
{
    QWidget* page = m_pTab ? m_pTab->GetItemWindow(index) : nullptr;
    if (!page || !page->layout())
        return;
    ResultGrid* grid = GetGridCtrl();
    // Adding the grid to this layout takes it out of the page that held it before. A widget can be
    // hidden by a change of parent, hence the show that follows.
    page->layout()->addWidget(grid);
    grid->show();
}

// The position is kept here and not read from the spin; only the sign of delta counts. At the
// first or last variable it stays put, and the charts are redrawn only after a real move.
void CCorrelacoesView::OnDeltaposSpin(int delta)
{
    const int antes = m_nVariavel;
    if (delta <= 0) {
        if (m_nVariavel > 0)
            --m_nVariavel;
    } else if (m_nVariavel < m_nColunasVariaveis - 1) {
        ++m_nVariavel;
    }
    if (m_nVariavel != antes)
        PreencherGraficos();
}

void CCorrelacoesView::GetChartPage(int chartPage, CVexChart** chart, QString* title,
                                    QString* subtitle)
{
    // Pages count from 1, so page 3 is position 2. Asking for a page also selects that variable in
    // the view, and it stays selected afterwards. A page out of range keeps the current one.
    const int pos = chartPage - 1;
    if (pos >= 0 && pos < m_nColunasVariaveis && pos != m_nVariavel) {
        m_nVariavel = pos;
        PreencherGraficos();
    }
    // The tab in use decides which chart is handed out. The caller receives a pointer to a member
    // of this view, not a copy.
    if (m_bIsoladas) {
        *chart = &m_GraficoIsoladas;
        *title = QString::fromUtf8("Correlações parciais isoladas");
    } else {
        *chart = &m_GraficoInfluencia;
        *title = QString::fromUtf8("Correlações parciais com influência");
    }
    subtitle->clear();
}

void CCorrelacoesView::OnEndPrintPreview()
{
    CXTPGridViewChart::OnEndPrintPreview();
}

void CCorrelacoesView::resizeEvent(QResizeEvent* event)
{
    CXTPGridViewChart::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CCorrelacoesView::OnSize(int cx, int cy)
{
    if (!m_bIniciada)
        return;
    // The second halves take what the division leaves: a width of 801 gives charts of 400 and 401,
    // with no gap at the edge.
    const int meioX = cx / 2;
    const int meioY = cy / 2;
    if (m_pTab)
        m_pTab->setGeometry(0, 0, cx, meioY);
    m_GraficoIsoladas.setGeometry(0, meioY, meioX, cy - meioY);
    m_GraficoInfluencia.setGeometry(meioX, meioY, cx - meioX, cy - meioY);
    const QSize spin = m_Spin.size();
    m_Spin.move(cx - spin.width() - 2, meioY + 1);
    // The spin lies over the right chart's top corner and must be raised to stay visible.
    m_Spin.raise();
}

bool CCorrelacoesView::HasCommandHandler(quint16 id) const
{
    // Has to accept the same ids that OnCommand handles, in step with its branches.
    return id == ID_MODELOS || IsForwardedCommand(ForwardingFamily::Correlacoes, id) ||
           CXTPGridViewChart::HasCommandHandler(id);
}

void CCorrelacoesView::OnCommand(quint16 id)
{
    if (id == ID_MODELOS) {
        if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
            doc->ChooseEquation();
        // The command counts as handled here even when the view has no model document.
        return;
    }
    if (IsForwardedCommand(ForwardingFamily::Correlacoes, id)) {
        ForwardToModelFrame(dynamic_cast<CAmeldoDoc*>(GetDocument()), id);
        return;
    }
    CXTPGridViewChart::OnCommand(id);
}

bool CCorrelacoesView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    // The forwarding rule is asked first; the base class sets the state only of commands the rule
    // does not cover.
    if (ApplyForwardingRule(ForwardingFamily::Correlacoes, id,
                            dynamic_cast<const CAmeldoDoc*>(GetDocument()), ui))
        return true;
    return CXTPGridViewChart::OnUpdateCommand(id, ui);
}

void CCorrelacoesView::OnEditCopy()
{
    // Only a chart is copied; the grid's focus copies nothing.
    QWidget* focus = focusWidget();
    // The focus may be on a widget inside a chart, so descendants count as the chart itself.
    for (CVexChart* chart : {&m_GraficoIsoladas, &m_GraficoInfluencia})
        if (focus && (focus == chart || chart->isAncestorOf(focus))) {
            chart->Export_CopyToClipboardBitmap();
            return;
        }
}
