/*
 * Searches a power for one variable of an equation at a time and shows the equation's statistics
 * after each change. Everything displayed and adjusted is a copy of the document's model held in
 * m_copia; the document is written only by accept. A run goes from the checked row and the two
 * step fields through RefitOneVariable under m_runner, and a stored power is noted in m_potencias
 * as well as in the copy. accept then hands all noted powers to the document in one call. While
 * m_bSearching is set, cancelling and closing only ask the search to stop.
 */
#include "views/analysis/CResultadosLinear.h"

#include "kit/TreeColumns.h"

#include "core/analysis/OneVariableRefit.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/SingularDesignText.h"
#include "core/stats/StatFunctions.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentStringIds.h"
#include "kit/DocumentIcons.h"
#include "kit/PropertyGrid.h"
#include "kit/TreeColumns.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "views/analysis/AnalysisDialogStrings.h"
#include "views/analysis/EquationSummary.h"
#include "core/analysis/OneVariableRefit.h"
#include "core/model/VariableKind.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr int kLinearVarRole = Qt::UserRole + 1;  // the row's variable index

struct LinearColumn {
    const char* title;
    int width;
    Qt::Alignment alignment;
};

// ShowModelStatistics writes columns 1 to 4 by number, so this order is bound to it; the widths
// are starting values that it grows.
constexpr LinearColumn kLinearColumns[] = {
    {"Variáveis", 93, Qt::AlignLeft},
    {"Transf.", 58, Qt::AlignHCenter},
    {"Elasticidade", 48, Qt::AlignRight},
    {"t Calculado", 80, Qt::AlignRight},
    {"Sig. (%)", 80, Qt::AlignRight},
};

// A cell the record does not hold reads NaN and shows "Erro".
template <class Matrix>
double LinearCell(const Matrix& m, Eigen::Index row, Eigen::Index col)
{
    // Eigen checks indices only by assertion, so a read outside the matrix has to be caught here;
    // a negative position is caught as well.
    if (row < 0 || col < 0 || row >= m.rows() || col >= m.cols())
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(m(row, col));
}

QString LinearText(const std::wstring& text) { return QString::fromStdWString(text); }

// The two lines of a summary field.
std::pair<QString, QString> LinearLines(const std::wstring& text)
{
    const QString all = LinearText(text);
    // A text "1.85\nverdict" is cut at 4 into "1.85" and "verdict"; a text with no line break
    // comes back whole with an empty second line.
    const qsizetype at = all.indexOf(QLatin1Char('\n'));
    if (at < 0)
        return {all, QString()};
    return {all.left(at), all.mid(at + 1)};
}

// The wait cursor for as long as the search runs.
struct LinearWaitCursor {
    // Qt stacks override cursors, so each set needs one restore. The destructor gives it also when
    // the search throws, and a copy would restore twice, hence the deleted copies.
    LinearWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LinearWaitCursor() { QApplication::restoreOverrideCursor(); }
    LinearWaitCursor(const LinearWaitCursor&) = delete;
    LinearWaitCursor& operator=(const LinearWaitCursor&) = delete;
};

void LinearMessage(const QString& text)
{
    Prompt().Message(text, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}

}  // namespace

// The model is copied before anything is bound, and a null document gives a default model instead.
CResultadosLinear::CResultadosLinear(CAmeldoDoc* document, int equation, QWidget* parent)
    : QDialog(parent), m_copia(document ? document->m_Modelo : dadoModelo())
{
    if (document) {
        if (equation >= 0)
            m_copia.m_RL.NeSelec = equation;
        // The rows are only read while the dialog is open (the dialog is
        // modal); the record the dialog shows and adjusts is its own.
        Bind(document, &m_copia, &document->m_Dados);
    }
    CreateControls();
    OnInitDialog();
}

CResultadosLinear::~CResultadosLinear() = default;

// Has the signature of the document's linearisationFactory, so it can be stored there as it is.
std::unique_ptr<QDialog> CResultadosLinear::Create(CAmeldoDoc& document, int equation, QWidget* parent)
{
    return std::make_unique<CResultadosLinear>(&document, equation, parent);
}

void CResultadosLinear::CreateControls()
{
    setWindowTitle(QString::fromUtf8("Linearizar variáveis"));

    m_listVariaveis = new QTreeWidget(this);
    m_listVariaveis->setObjectName(QStringLiteral("1082"));
    m_listVariaveis->setRootIsDecorated(false);
    m_listVariaveis->setUniformRowHeights(true);
    m_listVariaveis->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listVariaveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listVariaveis->setColumnCount(static_cast<int>(std::size(kLinearColumns)));
    auto* header = new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(std::size(kLinearColumns)); ++c) {
        header->setText(c, QString::fromUtf8(kLinearColumns[c].title));
        header->setTextAlignment(c, kLinearColumns[c].alignment | Qt::AlignVCenter);
    }
    m_listVariaveis->setHeaderItem(header);
    m_listVariaveis->header()->setStretchLastSection(false);
    for (int c = 0; c < static_cast<int>(std::size(kLinearColumns)); ++c)
        m_listVariaveis->header()->resizeSection(c, kLinearColumns[c].width);
    m_listVariaveis->setFixedSize(380, 268);

    m_wndPropertyGrid = new PropertyGrid(this);
    m_wndPropertyGrid->setObjectName(QStringLiteral("1061"));
    m_wndPropertyGrid->ShowHelp(false);
    m_wndPropertyGrid->ShowToolBar(false);
    m_wndPropertyGrid->SetTheme(7);
    m_wndPropertyGrid->setFixedSize(260, 268);

    m_editIncremento = new QLineEdit(this);
    m_editIncremento->setObjectName(QStringLiteral("1052"));
    m_editPasso = new QLineEdit(this);
    m_editPasso->setObjectName(QStringLiteral("1053"));
    for (QLineEdit* edit : {m_editIncremento, m_editPasso}) {
        edit->setMaxLength(5);
        edit->setFixedWidth(60);
    }
    m_btnAjustar = new QPushButton(QStringLiteral("Ajustar"), this);
    m_btnAjustar->setObjectName(QStringLiteral("1108"));
    // Buttons in a dialog are auto-default and would answer Enter while they hold the focus; this
    // one leaves Enter to "&Aplicar".
    m_btnAjustar->setAutoDefault(false);
    auto* potencia = new QGroupBox(QString::fromUtf8(" Potência "), this);
    auto* potenciaLayout = new QGridLayout(potencia);
    potenciaLayout->addWidget(new QLabel(QStringLiteral("Incremento"), potencia), 0, 0);
    potenciaLayout->addWidget(m_editIncremento, 0, 1);
    potenciaLayout->addWidget(new QLabel(QStringLiteral("Passo"), potencia), 1, 0);
    potenciaLayout->addWidget(m_editPasso, 1, 1);
    potenciaLayout->addWidget(m_btnAjustar, 0, 2, 2, 1, Qt::AlignVCenter);

    m_editIteracoes = new QLineEdit(this);
    m_editIteracoes->setObjectName(QStringLiteral("1054"));
    m_editIteracoes->setReadOnly(true);
    m_editIteracoes->setFixedWidth(84);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("1147"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(12);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto* resultados = new QGroupBox(QStringLiteral(" Resultados "), this);
    auto* resultadosLayout = new QGridLayout(resultados);
    resultadosLayout->addWidget(new QLabel(QString::fromUtf8("Interações:"), resultados), 0, 0);
    resultadosLayout->addWidget(m_editIteracoes, 0, 1);
    resultadosLayout->addWidget(m_progress, 1, 0, 1, 2);

    m_btnCancelar = new QPushButton(DocumentIcons::Cancel(), QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("2"));
    m_btnAplicar = new QPushButton(DocumentIcons::Apply(), QStringLiteral("&Aplicar"), this);
    m_btnAplicar->setObjectName(QStringLiteral("1"));
    m_btnAplicar->setDefault(true);
    for (QPushButton* b : {m_btnCancelar, m_btnAplicar}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumWidth(128);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancelar);
    buttons->addWidget(m_btnAplicar);

    auto* top = new QHBoxLayout;
    top->addWidget(m_listVariaveis);
    top->addWidget(m_wndPropertyGrid);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(potencia);
    bottom->addWidget(resultados);
    bottom->addStretch(1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // The dialog takes its size from the layout and cannot be resized by hand, so it grows by
    // itself when ShowModelStatistics widens the list or the grid.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_listVariaveis, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnItemchangedVariaveis(item, column); });
    connect(m_btnAjustar, &QPushButton::clicked, this, [this] { OnAjustar(); });
    connect(m_btnAplicar, &QPushButton::clicked, this, &CResultadosLinear::accept);
    connect(m_btnCancelar, &QPushButton::clicked, this, &CResultadosLinear::reject);
}

void CResultadosLinear::OnInitDialog()
{
    PropertyGridItem* regressao = m_wndPropertyGrid->AddCategory(QString::fromUtf8("Coef. Regressão"));
    PropertyGridItem* estimativa = m_wndPropertyGrid->AddCategory(QStringLiteral("Coef. Estimativa"));
    PropertyGridItem* resultados = m_wndPropertyGrid->AddCategory(QStringLiteral("Resultados"));
    // The grid takes ownership of the item; the pointer returned is kept in a member so
    // ShowModelStatistics can set its value later.
    const auto add = [this](PropertyGridItem* parent, const char* caption) {
        PropertyGridItem* item = m_wndPropertyGrid->AddChild(
            parent, std::make_unique<PropertyGridItem>(QString::fromUtf8(caption)));
        item->SetReadOnly(true);
        return item;
    };
    m_itemRegCorrelacao = add(regressao, "Correlação");
    m_itemRegDeterminacao = add(regressao, "Determinação");
    m_itemEstCorrelacao = add(estimativa, "Correlação");
    m_itemEstDeterminacao = add(estimativa, "Determinação");
    m_itemFisher = add(resultados, "Fisher");
    m_itemSigModelo = add(resultados, "Sig. Modelo");
    m_itemDurbinWatson = add(resultados, "Durbin Watson");
    // Nested one level deeper than the others, so its parent is expanded along with the three
    // categories.
    m_itemDCalculado = add(m_itemDurbinWatson, "d Calculado");
    m_itemDPRegressao = add(resultados, "DP Regressão");
    m_itemDPEstimativa = add(resultados, "DP Estimativa");
    m_itemOutliers = add(resultados, "Outliers");
    m_itemDistResiduos = add(resultados, "Dist. Residuos");
    for (PropertyGridItem* category : {regressao, estimativa, resultados, m_itemDurbinWatson})
        m_wndPropertyGrid->Expand(category);

    if (m_pModelo) {
        const dadoVariaveis& v = m_pModelo->m_Variaveis;
        // One index reads all three, so the shortest decides: sizes 6, 6 and 5 give 5 variables.
        const int nv = std::min({static_cast<int>(v.Nome.size()), static_cast<int>(v.Tipo.size()),
                                 static_cast<int>(v.Habilitada.size())});
        for (int i = 0; i < nv; ++i) {
            if (v.Habilitada(i) == 0 || IsTextCode(v.Tipo(i)))
                continue;
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::fromStdWString(v.Nome[static_cast<std::size_t>(i)]));
            // Skipped variables make row and variable index drift apart: with variable 1 a text,
            // variable 2 sits in row 1. The row therefore carries its variable index.
            item->setData(0, kLinearVarRole, i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            for (int c = 0; c < static_cast<int>(std::size(kLinearColumns)); ++c)
                item->setTextAlignment(c, kLinearColumns[c].alignment | Qt::AlignVCenter);
            // Added when it is complete, so preparing it emits no itemChanged. ShowModelStatistics
            // has to wait for the rows, as it fills their other columns.
            m_listVariaveis->addTopLevelItem(item);
        }
        ShowModelStatistics(m_nNeSelec);
    }

    // Written with the separator ParseNumber reads, so they read back as 1
    // and 0.1.
    const std::wstring decimal = CurrentNumberFormat().decimal;
    // With a decimal comma these read "1,00" and "0,10"; both are longer than the field widths in
    // the formats, so no padding gets in.
    m_strIncremento = LinearText(FormatPrintf(1.0, "%-2.2f", decimal));
    m_strPasso = LinearText(FormatPrintf(0.1, "%-3.2f", decimal));
    m_editIncremento->setText(m_strIncremento);
    m_editPasso->setText(m_strPasso);
    m_editIncremento->setFocus();
    m_editIncremento->selectAll();
}

void CResultadosLinear::ShowModelStatistics(int eq)
{
    if (!m_pModelo)
        return;
    const dadoModelo& m = *m_pModelo;
    const dadoRL& rl = m.m_RL;
    const NumberFormat format = CurrentNumberFormat();
    const std::wstring& decimal = format.decimal;
    const EquationSummary summary = BuildEquationSummary(m, eq, rl.NdConsid, rl.NvConsid);

    const double rReg = LinearCell(rl.CorrReg, eq, 0);
    const double rEst = LinearCell(rl.CorrEst, eq, 0);
    // Determination is the square of the correlation: 0.9 gives 0.81. A missing correlation is NaN
    // and stays NaN when squared, so both items show the error text.
    m_itemRegDeterminacao->SetValue(LinearText(FormatPrintf(rReg * rReg, "%8.7G", decimal)));
    m_itemEstDeterminacao->SetValue(LinearText(FormatPrintf(rEst * rEst, "%8.7G", decimal)));
    m_itemRegCorrelacao->SetValue(LinearText(FormatPrintf(rReg, "%8.7G", decimal)));
    m_itemEstCorrelacao->SetValue(LinearText(FormatPrintf(rEst, "%8.7G", decimal)));
    // Only for a Durbin-Watson test whose ordering row is one of the
    // equation's (the summary's rule); otherwise the items keep their text.
    if (!summary.durbinWatson.empty()) {
        const auto [d, verdict] = LinearLines(summary.durbinWatson);
        m_itemDCalculado->SetValue(d);
        m_itemDurbinWatson->SetValue(verdict);
    }
    const double f = LinearCell(rl.FCalc, eq, 0);
    m_itemFisher->SetValue(LinearText(FormatPrintf(f, "%-9.2f", decimal)));
    // The significance of F, its upper tail, kept precise below 1e-16.
    const double sig = FisherUpperTail(f, rl.NvConsid - 1, rl.NdConsid - rl.NvConsid);
    m_itemSigModelo->SetValue(LinearText(FormatPrintf(sig, "%3.2f", decimal)));
    const auto [dpReg, dpEst] = LinearLines(summary.desvioPadrao);
    m_itemDPRegressao->SetValue(dpReg);
    m_itemDPEstimativa->SetValue(dpEst);
    m_itemOutliers->SetValue(LinearText(summary.outliers));
    m_itemDistResiduos->SetValue(LinearText(summary.distResiduos));

    // GetEnabledVarPos turns a variable index into the position by which EQ and grau are read,
    // their column being the equation.
    const int dependent = m.GetEnabledVarPos(rl.VarDep);
    for (int r = 0; r < m_listVariaveis->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_listVariaveis->topLevelItem(r);
        const int var = item->data(0, kLinearVarRole).toInt();
        const int pos = m.GetEnabledVarPos(var);
        const double code = LinearCell(rl.EQ, pos, eq);
        // Converting NaN to int is undefined, so a missing code is replaced by the number after
        // InverseRoot's.
        const int transformacao = std::isfinite(code) ? static_cast<int>(code) : CodeOf(Transformation::InverseRoot) + 1;
        item->setText(1, LinearText(TransformationName(transformacao, LinearCell(rl.grau, pos, eq), false, format)));
        // Declared afresh for each row, so the dependent variable and one the summary does not
        // hold get blank cells and lose any earlier text.
        QString elasticidade, tCalculado, significancia;
        if (pos != dependent) {
            for (const EquationSummary::VariableRow& row : summary.variables) {
                if (row.var == var) {
                    elasticidade = LinearText(row.elasticidade);
                    tCalculado = LinearText(row.tCalculado);
                    significancia = LinearText(row.significancia);
                }
            }
        }
        item->setText(2, elasticidade);
        item->setText(3, tCalculado);
        item->setText(4, significancia);
    }
    // "Elasticidade" and long names were cut by the given widths; the list
    // widens to its grown columns.
    GrowTreeColumnsToText(*m_listVariaveis);
    int columns = 0;
    for (int c = 0; c < m_listVariaveis->columnCount(); ++c)
        columns += m_listVariaveis->header()->sectionSize(c);
    // Room for the columns, the frame on both sides and a vertical scroll bar. With columns of
    // 420, a frame of 1 and a bar of 17 the need is 439, so a width of 380 grows to 439; a wider
    // list is left alone.
    const int need = columns + 2 * m_listVariaveis->frameWidth()
                     + m_listVariaveis->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_listVariaveis);
    if (m_listVariaveis->width() < need)
        m_listVariaveis->setFixedWidth(need);
    // The results' given width cut the Durbin-Watson verdict ("Não
    // auto-regressão"): the grid widens to its captions and values.
    if (m_wndPropertyGrid->width() < m_wndPropertyGrid->WidthNeed())
        m_wndPropertyGrid->setFixedWidth(m_wndPropertyGrid->WidthNeed());
}

// Keeps at most one row checked: checking row 3 while row 1 is marked unchecks row 1 and marks row
// 3. Unchecking a row by hand leaves m_nItemMarcado as it is, so OnAjustar looks at the check
// boxes and not at the mark.
void CResultadosLinear::OnItemchangedVariaveis(QTreeWidgetItem* item, int column)
{
    // The texts written by ShowModelStatistics also emit itemChanged, for columns 1 to 4; only a
    // check in column 0 matters here.
    if (m_bMarcando || column != 0 || !item || item->checkState(0) != Qt::Checked)
        return;
    const int row = m_listVariaveis->indexOfTopLevelItem(item);
    if (row == m_nItemMarcado)
        return;
    m_bMarcando = true;
    // setCheckState emits itemChanged again, and the flag turns that nested call away. An index
    // that names no row gives null and nothing is unchecked.
    if (QTreeWidgetItem* previous = m_listVariaveis->topLevelItem(m_nItemMarcado))
        previous->setCheckState(0, Qt::Unchecked);
    m_bMarcando = false;
    m_nItemMarcado = row;
}

void CResultadosLinear::OnAjustar()
{
    // Events are still handled while a search runs, so a second start is turned away.
    if (m_bSearching || !m_pModelo || !m_pDados)
        return;
    m_strIncremento = m_editIncremento->text();
    m_strPasso = m_editPasso->text();
    const std::wstring thousands = CurrentNumberFormat().thousands;
    const wchar_t strip = thousands.empty() ? L'\0' : thousands.front();
    RefitOptions options;
    options.increment = ParseNumber(m_strIncremento.toStdWString(), strip);
    options.step = ParseNumber(m_strPasso.toStdWString(), strip);
    options.seleMod = m_pModelo->m_Opcoes.SeleMod;

    int sel = -1;
    // sel is passed on as a position among the considered variables, which the rows follow in
    // order; the cap keeps it below their number.
    const int rows = std::min(m_listVariaveis->topLevelItemCount(), m_pModelo->m_RL.NvConsid);
    for (int r = 0; r < rows && sel < 0; ++r) {
        if (m_listVariaveis->topLevelItem(r)->checkState(0) == Qt::Checked)
            sel = r;
    }
    if (sel < 0) {
        LinearMessage(StringTable::Get(kIdsSelecioneVariavelAjuste));
        return;
    }

    m_editIteracoes->setText(QStringLiteral("0"));
    const int eq = m_pModelo->m_RL.NeSelec;
    RefitResult result;
    bool failed = false;
    SetSearching(true);
    {
        // The inner block ends the wait cursor before a message box can appear.
        const LinearWaitCursor wait;
        try {
            result = m_runner.Run([&] {
                // The callback reports progress and answers whether to go on: it returns false
                // once a stop was requested.
                return RefitOneVariable(*m_pModelo, *m_pDados, eq, sel, options, [this](int done, int total) {
                    // Widgets may be touched only on the GUI thread, so the search hands these
                    // updates over to it.
                    m_runner.OnUiThread([&] {
                        m_progress->setRange(0, total);
                        m_progress->setValue(done);
                        m_editIteracoes->setText(QString::number(done));
                    });
                    return !m_runner.StopRequested();
                });
            });
        } catch (const std::exception&) {
            // The exception ends here so that SetSearching(false) is reached; otherwise the
            // controls would stay disabled and every close would be taken as a stop request.
            failed = true;
        }
    }
    SetSearching(false);
    if (failed) {
        LinearMessage(StringTable::Get(kIdsLinearAjusteImpossivel));
        return;
    }

    switch (result.status) {
    case RefitStatus::Stored: {
        // Only the copy holds the power until "&Aplicar".
        const auto same = [sel](const PowerChange& c) { return c.position == sel; };
        // One entry per position: a power of 0.5 for position 2 followed by one of 0.7 leaves only
        // 0.7 to apply.
        m_potencias.erase(std::remove_if(m_potencias.begin(), m_potencias.end(), same), m_potencias.end());
        m_potencias.push_back({sel, result.p});
        ShowModelStatistics(eq);
        break;
    }
    case RefitStatus::Unchanged:
    case RefitStatus::Cancelled:
        break;
    default:
        ReportRefit(result.status, result.dependent);
        break;
    }
}

// Serves both the search and accept. The switch has no default, so a compiler can point out a
// status without a case.
void CResultadosLinear::ReportRefit(RefitStatus status, const std::vector<int>& dependent)
{
    switch (status) {
    case RefitStatus::Stored:
    case RefitStatus::Unchanged:
    case RefitStatus::Cancelled:
        break;
    case RefitStatus::InvalidSteps:
        LinearMessage(StringTable::Get(kIdsLinearPassosInvalidos));
        break;
    // The dependent variables come from the search; accept has none to give and passes an empty
    // list.
    case RefitStatus::Singular:
        LinearMessage(QString::fromStdString(SingularDesignText(*m_pModelo, dependent)));
        break;
    case RefitStatus::Degenerate:
        LinearMessage(StringTable::Get(kIdsLinearAjusteImpossivel));
        break;
    case RefitStatus::BadModel:
        Prompt().Message(StringTable::Get(kIdsResultadosRLIncompativeis), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        break;
    }
}

void CResultadosLinear::accept()
{
    if (m_bSearching)
        return;
    if (!m_potencias.empty() && m_pDoc) {
        const RefitStatus status = m_pDoc->ApplyExponent(m_pModelo->m_RL.NeSelec, m_potencias);
        if (status != RefitStatus::Stored) {
            // The record is as it was; the dialog stays open on the copy.
            ReportRefit(status, {});
            return;
        }
        // Applied powers are dropped so that a further accept cannot apply them twice.
        m_potencias.clear();
    }
    QDialog::accept();
}

// "Cancelar" is left out of the list and stays enabled, since it is the way to stop a running
// search.
void CResultadosLinear::SetSearching(bool searching)
{
    m_bSearching = searching;
    for (QWidget* w : std::initializer_list<QWidget*>{m_listVariaveis, m_editIncremento, m_editPasso,
                                                      m_btnAjustar, m_btnAplicar})
        w->setEnabled(!searching);
}

// During a search a cancel, Escape included, only asks for a stop and leaves the dialog open; one
// after the search has ended closes it.
void CResultadosLinear::reject()
{
    if (m_bSearching) {
        m_runner.RequestStop();
        return;
    }
    QDialog::reject();
}

void CResultadosLinear::closeEvent(QCloseEvent* event)
{
    if (m_bSearching) {
        m_runner.RequestStop();
        // An ignored close event keeps the window open, so the dialog and its copy outlive the
        // search that uses them.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
