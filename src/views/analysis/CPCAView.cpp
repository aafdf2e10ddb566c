/*
 * Runs a principal component analysis over the model's considered variables and shows it in two
 * tabbed grids above a bar chart and a scatter chart. OnInitialUpdate creates the child widgets
 * and sets m_bIniciada, without which updating, drawing and layout stop early. An update then
 * sizes the grids if the number of variables changed, limits the chosen positions, reads the data,
 * calculates and fills the grids, and finally draws the charts. That order matters, since the
 * charts take a name from the grids and also colour grid cells. The spins move a position and
 * redraw the charts without calculating again. Positions are zero-based, while matrix indexes
 * start at 1.
 */
#include "views/analysis/CPCAView.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentDialogs.h"
#include "kit/grid/CGridCtrlEx.h"
#include "kit/grid/ResultTabWidget.h"
#include "core/model/ModelMatrices.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/DocumentFrames.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "core/analysis/PrincipalComponents.h"
#include "views/fit/base/ModelCommandForwarding.h"
#include "views/fit/base/ResultViewFrame.h"
#include "core/model/VariableKind.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

namespace pca_view {

// String table ids: the tooltip of the correlation spin, then the headings of grid columns 2 and
// 1.
constexpr quint16 kVariavelAExibir = 32851;
constexpr quint16 kTextoVariavel = 353;
constexpr quint16 kTextoForma = 354;

// Widths of the three fixed columns (7, 10 and 30 mm) in inches.
constexpr double kLarguras[] = {0.2755905511811023, 0.39370078740157477, 1.1811023622047243};

QString Numero(double valor)
{
    return QString::fromStdWString(FormatPrintf("%2.4f", valor));
}

QColor ParaQColor(VexColor c)
{
    return QColor(VexRed(c), VexGreen(c), VexBlue(c));
}

}  // namespace pca_view

// Connects the spins only. They have no parent yet; OnInitialUpdate gives them one and creates the
// grids and charts, so a view made without Create must have OnInitialUpdate called on it.
CPCAView::CPCAView(CAmeldoDoc* document, QWidget* parent) : QWidget(parent), ViewBase(document)
{
    setWindowTitle(QString::fromUtf8("PCA - Análise de Componentes Principais"));
    connect(&m_SpinCorrelacao, &DeltaSpin::deltaPos, this,
            [this](int delta) { OnDeltaposSpin(kSpinCorrelacaoId, delta); });
    connect(&m_SpinVertical, &DeltaSpin::deltaPos, this,
            [this](int delta) { OnDeltaposSpin(kSpinVerticalId, delta); });
    connect(&m_SpinHorizontal, &DeltaSpin::deltaPos, this,
            [this](int delta) { OnDeltaposSpin(kSpinHorizontalId, delta); });
}

CPCAView::~CPCAView() = default;

QWidget* CPCAView::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* view = new CPCAView(&document, parent);
    if (parent) {
        const QString caption = QString::fromUtf8("PCA - Análise de Componentes Principais");
        parent->setProperty(DocumentFrames::kTitleCaption, caption);
        parent->setWindowTitle(document.GetTitle() + QStringLiteral(" - ") + caption);
    }
    // Runs on the finished object rather than in the constructor. The view is returned even if
    // this first update has asked for the frame to be closed.
    view->OnInitialUpdate();
    return view;
}

// Turns a correlation into a percentage, rounded up towards positive infinity, so the sign
// matters: 0.803 gives 81 and -0.803 gives -80. NaN stays NaN.
double CPCAView::AlturaBarra(double r)
{
    return std::ceil(100.0 * r);
}

void CPCAView::OnInitialUpdate()
{
    using namespace pca_view;
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // MontarGrades turns column widths from inches into pixels with this value, so it has to be
    // read before the first OnUpdate.
    m_nPixelsPolegadaX = logicalDpiX();
    m_nPixelsPolegadaY = logicalDpiY();

    m_pTab = new ResultTabWidget(this);
    m_pTab->setObjectName(QString::number(kTabId));
    m_bFirstUpdate = true;
    m_nCorrVar = 0;
    // The scatter chart opens with the last position on the vertical axis, the column in which
    // LerDados puts the dependent variable, and the first on the horizontal one. With 4 variables
    // these are positions 3 and 0.
    m_nScatterY = std::max(m_nNvConsid - 1, 0);
    m_nScatterX = 0;

    for (auto [spin, id] : {std::pair{&m_SpinCorrelacao, kSpinCorrelacaoId},
                            std::pair{&m_SpinVertical, kSpinVerticalId},
                            std::pair{&m_SpinHorizontal, kSpinHorizontalId}}) {
        // The spins are members, not heap objects. Their destructors run before the QWidget base
        // deletes its children and take them off the child list, so having a parent does not
        // delete them twice.
        spin->setParent(this);
        spin->setObjectName(QString::number(id));
        spin->resize(28, 20);
        spin->show();
    }

    // Leaving here keeps m_bIniciada from being set, so OnUpdate, UpdateCharts and OnSize do not
    // go on to use grids that were not created.
    if (!m_GraficoBarras.Create(this, QRect(), kGraficoBarrasId) ||
        !m_GraficoPontos.Create(this, QRect(), kGraficoPontosId))
        return;
    m_GraficoBarras.setObjectName(QString::number(kGraficoBarrasId));
    m_GraficoPontos.setObjectName(QString::number(kGraficoPontosId));
    // Nothing lays the charts' command bars out; shown, they would cover
    // the grids.
    for (CVexChart* chart : {&m_GraficoBarras, &m_GraficoPontos}) {
        if (chart->m_Commander)
            chart->m_Commander->hide();
        chart->Legend_SetVisible(false);
    }
    m_pGradeCorrelacao = new CGridCtrlEx(0, 0, 0, 0, m_pTab);
    m_pGradeAutoVetores = new CGridCtrlEx(0, 0, 0, 0, m_pTab);
    m_pGradeCorrelacao->setObjectName(QString::number(kGradeCorrelacaoId));
    m_pGradeAutoVetores->setObjectName(QString::number(kGradeAutoVetoresId));
    for (CGridCtrlEx* grade : {m_pGradeCorrelacao, m_pGradeAutoVetores}) {
        grade->hide();
        grade->setFrameShape(QFrame::NoFrame);
        grade->m_pDocumento = GetDocument();
    }
    m_pTab->InsertItem(0, QString::fromUtf8("Correlação"), m_pGradeCorrelacao);
    m_pTab->InsertItem(1, QStringLiteral("AutoVetores"), m_pGradeAutoVetores);
    m_pTab->SetCurSel(0);
    // Must be set before the OnUpdate call below, which would otherwise return before it builds or
    // fills anything.
    m_bIniciada = true;

    OnUpdate(nullptr, ATUALIZA_GERAL);
    m_SpinCorrelacao.SetToolTip(StringTable::Get(kVariavelAExibir));
    // OnSize ignores resize events that arrive before m_bIniciada is set, so the current size is
    // laid out once by hand.
    OnSize(width(), height());
    for (CGridCtrlEx* grade : {m_pGradeCorrelacao, m_pGradeAutoVetores}) {
        // Row 1, column 3 is the first cell past the heading row and the three fixed columns.
        grade->SetFocusCell(1, 3);
        grade->SetEditable(false);
    }
}

// Sizes and clears both grids for n variables. Each has a heading row and three fixed columns for
// number, form and name. The eigenvector grid has two more for the share and the eigenvalue, so n
// = 4 gives 5 rows in both, with 7 columns in the first and 9 in the second. With n = 0 only the
// headings remain.
void CPCAView::MontarGrades(int n)
{
    using namespace pca_view;
    const QColor linhas = palette().color(QPalette::Mid);
    const int colunasExtras[] = {3, 5};
    CGridCtrlEx* grades[] = {m_pGradeCorrelacao, m_pGradeAutoVetores};
    for (int g = 0; g < 2; ++g) {
        CGridCtrlEx* grade = grades[g];
        grade->SetRowCount(n + 1);
        grade->SetColumnCount(n + colunasExtras[g]);
        grade->SetFixedRowCount(1);
        grade->SetFixedColumnCount(3);
        grade->SetGridLineColor(linhas);
        // The cells of a grid made larger keep no text of an earlier size.
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c < n + colunasExtras[g]; ++c)
                grade->SetItemText(r, c, QString());
        grade->SetItemText(0, 1, StringTable::Get(kTextoForma));
        grade->SetItemText(0, 2, StringTable::Get(kTextoVariavel));
        for (int c = 0; c < 3; ++c)
            grade->SetColumnWidth(c, static_cast<int>(m_nPixelsPolegadaX * kLarguras[c]));
        for (int i = 1; i <= n; ++i)
            grade->SetItemText(i, 0, QString::fromStdWString(FormatPrintf("%i", i)));
    }
    for (DeltaSpin* spin : {&m_SpinCorrelacao, &m_SpinVertical, &m_SpinHorizontal}) {
        spin->SetRange(1, n);
        spin->raise();
    }
    // Records the size just built. OnUpdate compares against it, and Calculate, UpdateCharts and
    // OnDeltaposSpin use it as their bound, so it must match the grids.
    m_nVariaveis = n;
}

void CPCAView::OnUpdate(ViewBase*, int)
{
    auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    // Without a document or a calculated regression the frame is asked to close, and the grids and
    // charts are left as they are.
    if (!doc || doc->m_Modelo.m_RL.Calculado == 0) {
        PostCloseFrame(this);
        return;
    }
    SetDocument(doc);
    if (!m_bIniciada)
        return;
    // Fewer than two variables have no components worth showing.
    const int n = m_nNvConsid >= 2 ? m_nNvConsid : 0;
    if (m_bFirstUpdate || n != m_nVariaveis) {
        MontarGrades(n);
        if (!m_bSeriesCriadas) {
            m_GraficoBarras.AddSeries(kVexKindBar);
            m_GraficoBarras.Series_SetColorEachPoint(0, true);
            m_GraficoPontos.AddSeries(kVexKindPoint);
            m_GraficoPontos.AddSeries(kVexKindFastLine);
            m_bSeriesCriadas = true;
        }
        m_bFirstUpdate = false;
    }
    // Kept at 0 or more because std::clamp needs a lower bound no greater than the upper. A choice
    // that no longer exists moves to the last variable: position 4 becomes 2 when 3 variables
    // remain.
    const int ultima = std::max(n - 1, 0);
    m_nCorrVar = std::clamp(m_nCorrVar, 0, ultima);
    m_nScatterY = std::clamp(m_nScatterY, 0, ultima);
    m_nScatterX = std::clamp(m_nScatterX, 0, ultima);
    LerDados(n);
    Calculate();
    UpdateCharts();
}

// Fills m_Dados with one row per considered datum and one column per variable, and m_y with the
// dependent variable. Both are emptied first and again after an exception, so Calculate finds
// either complete data or zero rows. OnUpdate ignores the result, and the row count is what
// signals failure.
bool CPCAView::LerDados(int n)
{
    const int nd = m_pModelo ? m_pModelo->m_RL.NdConsid : 0;
    m_Dados.ReSize(0, 0);
    m_y.ReSize(0);
    if (!m_pModelo || !m_pDados || n <= 0 || nd <= 0)
        return false;
    try {
        m_Dados.ReSize(nd, n);
        m_Dados = 0.0;
        BuildXMatrix(m_Dados, m_pModelo, m_pDados, -1);
        m_y.ReSize(nd);
        BuildYVector(m_y, m_pModelo, m_pDados, false);
        // The dependent variable takes the last column, over whatever BuildXMatrix left there.
        // Columns are counted from 1: with n = 4, y is column 4.
        m_Dados.Column(n) = m_y;
        return true;
    } catch (const std::exception& e) {
        Trace(std::string("CPCAView: dados não lidos: ") + e.what());
    } catch (...) {
        Trace("CPCAView: dados não lidos");
    }
    m_Dados.ReSize(0, 0);
    m_y.ReSize(0);
    return false;
}

// Reads a one-based element and answers NaN outside the matrix, so a result smaller than the grid
// does not make NEWMAT throw while the cells or the charts are being filled.
double CPCAView::Elemento(const NEWMAT::Matrix& m, int i, int j)
{
    if (i < 1 || j < 1 || i > m.Nrows() || j > m.Ncols())
        return std::numeric_limits<double>::quiet_NaN();
    return m(i, j);
}

// Maps a zero-based position among the enabled variables to the variable's index in the model,
// then to its name. An index out of range or an exception gives an empty name, which leaves the
// axis untitled.
QString CPCAView::NomeNaPosicao(int pos) const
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

void CPCAView::Calculate()
{
    using namespace pca_view;
    const int n = m_nVariaveis;
    m_bConvergiu = false;
    if (n > 0 && m_Dados.Nrows() > 0) {
        try {
            // An exception and a run that does not converge end alike, with m_bConvergiu false.
            // The eigenvectors, eigenvalues and shares then read "Erro", while the correlation
            // cells are still written from m_R.
            m_bConvergiu = PrincipalComponents(m_Dados, m_R, m_V, m_Lambda, 'r');
        } catch (...) {
            Trace("CPCAView: componentes principais não calculados");
            m_bConvergiu = false;
        }
    }
    // A model without data leaves every number of the grids "Erro".
    if (m_Dados.Nrows() == 0 && n > 0) {
        // Replaces the correlations of an earlier update, which would otherwise be shown as if
        // they belonged to the present model.
        m_R.ReSize(n, n);
        m_R = std::numeric_limits<double>::quiet_NaN();
    }
    if (n <= 0 || !m_pModelo)
        return;

    m_pGradeAutoVetores->SetItemText(0, 3, QStringLiteral("PCA"));
    m_pGradeAutoVetores->SetItemText(0, 4, QStringLiteral("AutoValores"));
    const dadoRL& rl = m_pModelo->m_RL;
    const dadoVariaveis& variaveis = m_pModelo->m_Variaveis;
    // The shortest of the arrays sets the limit, so that index i is valid in all of them.
    const int nv = std::min<int>({m_nNv, static_cast<int>(variaveis.Tipo.size()),
                                  static_cast<int>(variaveis.Habilitada.size()),
                                  static_cast<int>(variaveis.Nome.size())});
    const QString erro = QStringLiteral("Erro");
    double total = 0.0;
    int k = 0;
    // i walks the model's variables and k counts those shown, so text and disabled variables leave
    // no gap. If the second of three is text, the third has i = 2 but k = 1: its name goes to row
    // 2 of both grids and to column 4 of the correlation grid, while column 6 of the other is
    // headed PCA2.
    for (int i = 0; i < nv && k < n; ++i) {
        if (IsTextCode(variaveis.Tipo(i)) || variaveis.Habilitada(i) == 0)
            continue;
        const QString nome = QString::fromStdWString(variaveis.Nome[static_cast<std::size_t>(i)]);
        m_pGradeCorrelacao->SetItemText(0, k + 3, nome);
        m_pGradeCorrelacao->SetItemText(k + 1, 2, nome);
        m_pGradeAutoVetores->SetItemText(0, k + 5,
                                         QString::fromStdWString(FormatPrintf("PCA%i", k + 1)));
        m_pGradeAutoVetores->SetItemText(k + 1, 2, nome);
        for (int j = 0; j < n; ++j) {
            m_pGradeCorrelacao->SetItemText(k + 1, j + 3, Numero(Elemento(m_R, k + 1, j + 1)));
            m_pGradeAutoVetores->SetItemText(
                k + 1, j + 5, m_bConvergiu ? Numero(Elemento(m_V, k + 1, j + 1)) : erro);
        }
        // A missing eigenvalue is taken as NaN, not 0. It carries into the total, so the shares
        // become NaN as well instead of percentages of an incomplete sum.
        const double lambda = m_bConvergiu && k < m_Lambda.Nrows()
                                  ? m_Lambda(k + 1)
                                  : std::numeric_limits<double>::quiet_NaN();
        total += lambda;
        m_pGradeAutoVetores->SetItemText(k + 1, 4, m_bConvergiu ? Numero(lambda) : erro);

        // The x forms for every variable, the dependent one included.
        QString forma;
        const int eq = m_nNeSelec;
        // EQ and grau are read by shown position k and selected equation, both zero-based. Outside
        // either table the form stays blank.
        if (eq >= 0 && k < rl.EQ.rows() && eq < rl.EQ.cols() && k < rl.grau.rows() &&
            eq < rl.grau.cols())
            forma = QString::fromStdWString(TransformationName(
                static_cast<int>(rl.EQ(k, eq)), rl.grau(k, eq), false, CurrentNumberFormat()));
        m_pGradeCorrelacao->SetItemText(k + 1, 1, forma);
        m_pGradeAutoVetores->SetItemText(k + 1, 1, forma);
        ++k;
    }
    if (!m_bConvergiu) {
        for (int c = 0; c < n; ++c)
            m_pGradeAutoVetores->SetItemText(c + 1, 3, erro);
    } else if (total != 0.0) {
        // Each share is the eigenvalue over the sum of those shown: 2.4, 0.45 and 0.15 add up to 3
        // and give 80%, 15% and 5%. A total of 0 is skipped, as it cannot be divided by.
        for (int c = 0; c < n && c < m_Lambda.Nrows(); ++c)
            m_pGradeAutoVetores->SetItemText(
                c + 1, 3,
                QString::fromStdWString(FormatPrintf("%2.4f%%", 100.0 * m_Lambda(c + 1) / total)));
    }
    // A number or a name cut short ("80,70…", "Form", "AutoValore")
    // misleads: every column grows to its widest text, the heading row and
    // the frozen columns in the headings' own (bold) font.
    for (CGridCtrlEx* grade : {m_pGradeCorrelacao, m_pGradeAutoVetores}) {
        grade->GrowColumnsToText();
        grade->viewport()->update();
    }
}

void CPCAView::UpdateCharts()
{
    if (!m_bIniciada || !m_bSeriesCriadas)
        return;
    const int n = m_nVariaveis;
    // Every redraw starts from empty series; otherwise a turn of a spin would add its points to
    // the earlier ones.
    m_GraficoBarras.Series_Clear(0);
    m_GraficoPontos.Series_Clear(0);
    m_GraficoPontos.Series_Clear(1);
    if (n <= 0) {
        m_GraficoBarras.Title_Header(QString(), false, 8, true);
        m_GraficoPontos.Title_Header(QString(), false, 8, true);
        return;
    }

    // Ends the loop holding the colour of the last bar, which the scatter points then share.
    VexColor ultima = kVexAutoColor;
    for (int s = 0; s < n; ++s) {
        const long ponto = m_GraficoBarras.Series_AddXY(
            0, s + 1, AlturaBarra(Elemento(m_R, m_nCorrVar + 1, s + 1)), QString(), kVexAutoColor);
        // The chart picks the bar colours itself. Each one is read back and painted on the
        // numbered cell of the same variable in both grids, which thus serve as the legend.
        ultima = m_GraficoBarras.Series_GetPointColor(0, ponto);
        m_pGradeCorrelacao->SetItemBkColour(s + 1, 0, pca_view::ParaQColor(ultima));
        m_pGradeAutoVetores->SetItemBkColour(s + 1, 0, pca_view::ParaQColor(ultima));
    }
    // The name comes from the correlation grid, so Calculate must have filled it before this runs.
    m_GraficoBarras.Title_Header(QString::fromUtf8("Correlações Isoladas p/") +
                                     m_pGradeCorrelacao->GetItemText(m_nCorrVar + 1, 2),
                                 true, 8, true);

    // One point per datum, from the two chosen columns. Data that could not be read have zero rows
    // and leave the chart without points.
    for (int j = 1; j <= m_Dados.Nrows(); ++j)
        m_GraficoPontos.Series_AddXY(0, Elemento(m_Dados, j, m_nScatterX + 1),
                                     Elemento(m_Dados, j, m_nScatterY + 1), QString(), ultima);
    m_GraficoPontos.Axis_Left(NomeNaPosicao(m_nScatterY), true);
    m_GraficoPontos.Axis_Bottom(NomeNaPosicao(m_nScatterX), true);
    m_GraficoPontos.Title_Header(QString(), false, 8, true);
}

// Moves the position tied to the spin by one step, whatever the size of delta, and stops at both
// ends without wrapping. With 4 variables, a step up from position 3 changes nothing, and the
// charts are not redrawn. An unknown id is ignored.
void CPCAView::OnDeltaposSpin(unsigned spinId, int delta)
{
    int* posicao = spinId == kSpinCorrelacaoId   ? &m_nCorrVar
                   : spinId == kSpinVerticalId   ? &m_nScatterY
                   : spinId == kSpinHorizontalId ? &m_nScatterX
                                                 : nullptr;
    if (!posicao)
        return;
    const int antes = *posicao;
    if (delta <= 0) {
        if (*posicao > 0)
            --*posicao;
    } else if (*posicao < m_nVariaveis - 1) {
        ++*posicao;
    }
    if (*posicao != antes)
        UpdateCharts();
}

void CPCAView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

// Gives the upper half to the tabs and splits the lower half between the charts. At 800 by 600 the
// tabs take 798 by 298, and the charts start at y = 301 with height 298, the bars 400 wide and the
// points 399 from x = 401. Sizes are kept from going negative in a very small window.
void CPCAView::OnSize(int cx, int cy)
{
    if (!m_bIniciada)
        return;
    const int meioX = cx / 2;
    const int meioY = cy / 2;
    m_pTab->setGeometry(0, 0, std::max(cx - 2, 0), std::max(meioY - 2, 0));
    const int topo = meioY + 1;
    const int altura = std::max(cy - 2 - topo + 1, 0);
    m_GraficoBarras.setGeometry(0, topo, std::max(meioX, 0), altura);
    m_GraficoPontos.setGeometry(meioX + 1, topo, std::max(cx - meioX - 1, 0), altura);
    const QSize corr = m_SpinCorrelacao.size();
    // Each spin lies over the chart it drives: top right of the bars, top left of the points, and
    // bottom right of the view for the horizontal axis.
    m_SpinCorrelacao.move(meioX - corr.width(), topo);
    m_SpinVertical.move(meioX + 1, topo);
    const QSize horizontal = m_SpinHorizontal.size();
    m_SpinHorizontal.move(cx - horizontal.width(), cy - horizontal.height());
    // The spins overlap the charts as siblings, so they must stay on top to be seen and clicked.
    for (DeltaSpin* spin : {&m_SpinCorrelacao, &m_SpinVertical, &m_SpinHorizontal})
        spin->raise();
}

// Must agree with OnCommand: an id answered here with true needs a case there or a place in the
// Pca forwarding family.
bool CPCAView::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_MODELOS:
    case ID_EDIT_COPY:
    case ID_FILE_PAGE_SETUP:
        return true;
    default:
        return IsForwardedCommand(ForwardingFamily::Pca, id);
    }
}

void CPCAView::OnCommand(quint16 id)
{
    switch (id) {
    case ID_MODELOS:
        if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
            doc->ChooseEquation();
        return;
    case ID_EDIT_COPY:
        OnEditCopy();
        return;
    case ID_FILE_PAGE_SETUP:
        return;  // the view prints nothing
    default:
        break;
    }
    if (IsForwardedCommand(ForwardingFamily::Pca, id))
        ForwardToModelFrame(dynamic_cast<CAmeldoDoc*>(GetDocument()), id);
}

// The view's own three commands take this path too; their state is not decided separately here.
bool CPCAView::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    return ApplyForwardingRule(ForwardingFamily::Pca, id,
                               dynamic_cast<const CAmeldoDoc*>(GetDocument()), ui);
}

// Copies whichever chart or grid holds the view's focus, a chart as a bitmap and a grid through
// its own Copy. The focus may sit on an inner widget, hence the ancestor tests. If neither a chart
// nor a grid has it, the clipboard is left alone.
void CPCAView::OnEditCopy()
{
    QWidget* focus = focusWidget();
    if (!focus)
        return;
    for (CVexChart* chart : {&m_GraficoBarras, &m_GraficoPontos})
        if (focus == chart || chart->isAncestorOf(focus)) {
            chart->Export_CopyToClipboardBitmap();
            return;
        }
    for (CGridCtrlEx* grade : {m_pGradeCorrelacao, m_pGradeAutoVetores})
        if (grade && (focus == grade || grade->isAncestorOf(focus))) {
            grade->Copy();
            return;
        }
}
