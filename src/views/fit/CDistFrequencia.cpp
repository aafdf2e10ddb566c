/*
 * Shows how the values of one considered variable spread over classes, as a list on the left and a
 * histogram on the right, with one spin for the variable and one for the number of classes. After
 * a spin step or a refresh, ComputeClasses, FillClassList and DrawHistogram run in that order, the
 * last two reading the vectors the first one leaves. The class counts live in the model, one per
 * variable, so a new count is stored there before the classes are computed. Printing gives the
 * list as table pages and then one chart page.
 */
#include "views/fit/CDistFrequencia.h"

#include "document/CAmeldoDoc.h"
#include "kit/print/PrintJob.h"
#include "kit/print/TablePrinter.h"
#include "core/model/NumberText.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "views/fit/ResultWindowTitle.h"
#include "kit/TreeColumns.h"
#include "views/fit/base/ChartPagePainter.h"
#include "views/fit/base/ModelCommandForwarding.h"
#include "core/fit/FrequencyClasses.h"

#include <QHeaderView>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace dist_frequencia {

constexpr quint16 kTipVariavel = 32919;
constexpr quint16 kTipClasses = 32917;
constexpr int kClassesAoAtualizar = 5;
constexpr int kClassesDoisValores = 3;
constexpr VexColor kVerde = VexRgb(0, 255, 0);

struct Column {
    const char* caption;
    int width;
    Qt::Alignment alignment;
};

const Column kColumns[] = {
    {"Classe", 55, Qt::AlignLeft},          {"Intervalo de Classe", 130, Qt::AlignRight},
    {"Freq. Absoluta", 80, Qt::AlignRight}, {"Freq. Relativa", 80, Qt::AlignRight},
    {"Freq. Acumulada", 80, Qt::AlignRight},
};

QString Number(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return QString::fromStdWString(text);
}

// Takes a value already multiplied by 100: a relative frequency of 0.25 comes in as 25.
QString Percent(double value)
{
    std::wstring text;
    FormatNumberPct(text, value, 0, 1);
    return QString::fromStdWString(text);
}

}  // namespace dist_frequencia

// The class list as table pages with the model's page set-up, then one page
// with the histogram under its title.
class CDistFrequencia::PrintJob : public ::PrintJob
{
public:
    PrintJob(CDistFrequencia& view, QPrinter& printer, bool preview)
        : m_view(view),
          m_paper(printer.pageLayout().fullRectPixels(printer.resolution()).size()),
          m_dpi(printer.resolution()),
          m_preview(preview)
    {
        if (const dadoModelo* modelo = view.m_pModelo)
            ViewPrinting::ApplyPage(modelo->m_Pagina, m_options);
        m_options.title = ViewPrinting::FrameTitle(view);
        m_options.TakeColumnsOf(*view.m_Lista.header());
        m_options.font = view.m_Lista.font();
        // Built only now because the table printer is given the finished options: page set-up,
        // title, columns and font.
        m_table = std::make_unique<TablePrinter>(*view.m_Lista.model(), m_options);
        m_tablePages = m_table->PageCount(printer, m_paper);
        // m_tablePages is known by now, so PageCount() includes the chart page: two table pages
        // give the table printer a total of 3.
        m_table->SetJobPageCount(PageCount());
    }

    int PageCount() const override { return m_tablePages + 1; }

    void PrintPage(QPainter& painter, int page) override
    {
        // Pages count from 0 here and from 1 on paper: with two table pages, 0 and 1 belong to the
        // table and 2 is the chart, numbered 3.
        if (page < m_tablePages) {
            m_table->PaintPage(painter, m_paper, page);
            return;
        }
        const PrintPageInfo info{page + 1, PageCount(), m_preview, m_paper, m_dpi};
        ChartPageStyle style;
        style.texts = m_table.get();
        style.marginsMm = m_options.marginsMm;
        style.font = m_options.font;
        PaintChartPage(painter, info, style, &m_view.m_Chart, m_view.m_strTitulo);
    }

private:
    // A reference only: the job lives within one print call and reads the chart and its title from
    // the view while painting.
    CDistFrequencia& m_view;
    TablePrintOptions m_options;
    std::unique_ptr<TablePrinter> m_table;
    // The whole sheet in pixels at the printer's resolution, margins included; those are kept in
    // m_options in millimetres.
    QSizeF m_paper;
    double m_dpi;
    bool m_preview;
    int m_tablePages = 0;
};

CDistFrequencia::CDistFrequencia(CAmeldoDoc* document, QWidget* parent)
    : QWidget(parent),
      ViewBase(document),
      m_printing(*this, [this](QPrinter& printer, bool preview) {
          // Each output builds its own job, so pages are counted with the printer and the column
          // widths of that moment.
          PrintJob job(*this, printer, preview);
          return RunPrintJob(job, printer);
      })
{
    setWindowTitle(StringTable::Caption(ID_DISTRIBUICAO_FREQUENCIA));
}

CDistFrequencia::~CDistFrequencia()
{
    // The document's pointer for this page must not outlive it. With no such document the cast
    // gives null and there is nothing to clear.
    if (auto* doc = dynamic_cast<CAmeldoDoc*>(GetDocument()))
        doc->m_pFrameDistFrequencia = nullptr;
}

QWidget* CDistFrequencia::Create(CAmeldoDoc& document, QWidget* parent)
{
    // The parent owns the view by Qt's rule, so the returned pointer is not the caller's to
    // delete.
    auto* view = new CDistFrequencia(&document, parent);
    SetResultWindowTitle(parent, document, ID_DISTRIBUICAO_FREQUENCIA);
    view->OnInitialUpdate();
    return view;
}

// Builds spins, list and chart, and sets m_bStarted only after that. OnUpdate and OnSize return at
// once until then, so a resize event during the build does not reach a half-made window.
void CDistFrequencia::OnInitialUpdate()
{
    using namespace dist_frequencia;
    // Comes first because the range of the variable spin is taken from m_nNvConsid.
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));

    for (DeltaSpin* spin : {&m_SpinVariavel, &m_SpinClasses}) {
        // The spins are members, destroyed before the QWidget base, so they have left the child
        // list when the base deletes its children. setParent hides a widget, which is why show()
        // follows.
        spin->setParent(this);
        spin->resize(28, 20);
        spin->move(0, 0);
        spin->show();
        spin->raise();
    }
    m_SpinVariavel.setObjectName(QStringLiteral("spinVariavel"));
    m_SpinClasses.setObjectName(QStringLiteral("spinClasses"));
    m_SpinVariavel.SetRange(1, m_nNvConsid);
    m_SpinClasses.SetRange(1, kMaxFrequencyClasses);
    m_SpinVariavel.SetToolTip(StringTable::Get(kTipVariavel));
    m_SpinClasses.SetToolTip(StringTable::Get(kTipClasses));
    connect(&m_SpinVariavel, &DeltaSpin::deltaPos, this, &CDistFrequencia::OnDeltaposVariavel);
    connect(&m_SpinClasses, &DeltaSpin::deltaPos, this, &CDistFrequencia::OnDeltaposClasses);

    m_Lista.setParent(this);
    m_Lista.setObjectName(QStringLiteral("lista"));
    m_Lista.setRootIsDecorated(false);
    m_Lista.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Lista.setSortingEnabled(false);
    m_Lista.setColumnCount(static_cast<int>(std::size(kColumns)));
    QStringList captions;
    for (const Column& c : kColumns)
        captions << QString::fromUtf8(c.caption);
    m_Lista.setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        m_Lista.setColumnWidth(i, kColumns[i].width);
        m_Lista.headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
    }
    m_Lista.show();

    // If the chart cannot be created, m_bStarted stays false and refresh and lay-out remain
    // switched off.
    if (!m_Chart.Create(this, QRect(), kChartId))
        return;
    // The chart's command bar is not laid out here; its context menu still copies.
    if (m_Chart.m_Commander)
        m_Chart.m_Commander->hide();
    m_Chart.SetAutoRepaint(false);
    m_Chart.AddSeries(kVexKindHistogram);
    m_Chart.Series_Marks(0, false, 2, false, false, 8, false);
    m_Chart.SetAutoRepaint(true);

    m_bStarted = true;
    OnUpdate(nullptr, 0);
    // FillClassList also lays out the window, but OnUpdate returns before reaching it when there
    // is no model or no considered data; this call covers that case.
    OnSize(width(), height());
    m_bNumerar = false;
}

void CDistFrequencia::OnUpdate(ViewBase*, int)
{
    if (!m_bStarted)
        return;
    SetDocument(dynamic_cast<CAmeldoDoc*>(GetDocument()));
    // At least one considered variable is needed because entry 0 of the counts is read below.
    if (!m_pModelo || m_nNdConsid < 1 || m_nNvConsid < 1)
        return;
    // The counts live only while the model is open; every notification
    // starts them afresh (the model file never held them).
    m_pModelo->m_RL.nClasses.setConstant(m_nNvConsid, dist_frequencia::kClassesAoAtualizar);
    // A refresh returns to the first variable, as the old index may lie past the new number of
    // variables. The count taken here is provisional: ComputeClasses may replace it.
    m_nVariavel = 0;
    m_nClasses = m_pModelo->m_RL.nClasses[0];
    ComputeClasses();
    FillClassList();
    DrawHistogram();
}

// Works in three stages: brings the stored count of every variable into line, builds the data
// matrix, then divides the column of the selected variable into classes.
void CDistFrequencia::ComputeClasses()
{
    if (!m_pModelo || !m_pDados)
        return;
    Eigen::VectorXi& counts = m_pModelo->m_RL.nClasses;
    if (counts.size() != m_nNvConsid) {
        // Entries added here get the default below.
        const Eigen::Index before = counts.size();
        // conservativeResize keeps the old entries but leaves the added ones uninitialised: going
        // from 2 to 4 variables keeps entries 0 and 1, and the loop sets 2 and 3 to 0.
        counts.conservativeResize(std::max(0, m_nNvConsid));
        for (Eigen::Index i = before; i < counts.size(); ++i)
            counts[i] = 0;
    }
    // Covers all variables, not just the one shown, so each count is already in line when its
    // variable is selected.
    for (Eigen::Index i = 0; i < counts.size(); ++i)
        counts[i] = FrequencyClassCount(counts[i], m_nNdConsid);

    // A record whose counts disagree with its rows builds nothing: the view
    // then shows no classes rather than last build's columns.
    CDados_Ameldo& dados = *m_pDados;
    // The sizes are compared only after a successful build. The matrix columns, minima, maxima and
    // two-value flags are all indexed with the same variable below, so each must have m_nNvConsid
    // entries.
    const bool built = dados.BuildDataMatrix() == 1 && dados.m_MatrizDados.cols() == m_nNvConsid
                       && dados.m_MatrizDados.rows() == m_nNdConsid && dados.m_MinVar.size() == m_nNvConsid
                       && dados.m_MaxVar.size() == m_nNvConsid && dados.m_ColunaDicotomica.size() == m_nNvConsid;
    if (!built) {
        m_Minimo.resize(0);
        m_Maximo.resize(0);
        // With no classes and empty vectors, FillClassList adds no items and DrawHistogram draws
        // no bars.
        m_nClasses = 0;
        m_Largura = 0.0;
        for (Eigen::VectorXd* v : {&m_LimiteInferior, &m_FreqAbsoluta, &m_FreqRelativa, &m_FreqAcumulada})
            v->resize(0);
        return;
    }
    m_Minimo = dados.m_MinVar;
    m_Maximo = dados.m_MaxVar;

    if (m_nVariavel < 0 || m_nVariavel >= m_nNvConsid)
        return;
    const int v = m_nVariavel;
    // A flagged column has a fixed number of classes, so its spin is hidden. The stored count is
    // left as it is; m_nClasses alone takes the fixed value.
    if (dados.m_ColunaDicotomica[v] != 0) {
        m_SpinClasses.hide();
        m_nClasses = dist_frequencia::kClassesDoisValores;
    } else {
        m_SpinClasses.show();
        m_nClasses = counts[v];
    }
    FrequencyClasses classes = ComputeFrequencyClasses(dados.m_MatrizDados.col(v), m_Minimo[v], m_Maximo[v], m_nClasses);
    // The width belongs to the same division as the four vectors, so all five are replaced
    // together.
    m_Largura = classes.m_Largura;
    m_LimiteInferior = std::move(classes.m_LimiteInferior);
    m_FreqAbsoluta = std::move(classes.m_FreqAbsoluta);
    m_FreqRelativa = std::move(classes.m_FreqRelativa);
    m_FreqAcumulada = std::move(classes.m_FreqAcumulada);
}

void CDistFrequencia::FillClassList()
{
    using namespace dist_frequencia;
    // Removes the items but keeps the header with its captions and alignments.
    m_Lista.clear();
    const int n = static_cast<int>(m_LimiteInferior.size());
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < n; ++i) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(i + 1));
        // Only lower limits are stored; the upper one is the lower plus the common width, so 10
        // with a width of 2.5 reads as 10 to 12.5.
        item->setText(1, Number(m_LimiteInferior[i], 2) + QStringLiteral(" - ")
                             + Number(m_LimiteInferior[i] + m_Largura, 2));
        item->setText(2, Number(m_FreqAbsoluta[i], 0));
        item->setText(3, Percent(m_FreqRelativa[i] * 100));
        item->setText(4, Percent(m_FreqAcumulada[i] * 100));
        for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
            item->setTextAlignment(c, kColumns[c].alignment | Qt::AlignVCenter);
        items << item;
    }
    // The tree takes over the items here, so they are not deleted in this method.
    m_Lista.addTopLevelItems(items);
    // The given widths cut "Freq. Absoluta" and the percentages.
    GrowTreeColumnsToText(m_Lista);
    // The list's share of the window depends on its column widths, which may just have grown.
    OnSize(width(), height());
    m_Lista.viewport()->update();
}

void CDistFrequencia::DrawHistogram()
{
    m_Chart.Series_Clear(0);
    m_Chart.Axis_Bottom_SetAutomatic(true);
    m_Chart.SetAutoRepaint(false);
    // maxCoeff needs at least one entry, so an empty vector gets 0 instead.
    const double top = m_FreqRelativa.size() > 0 ? m_FreqRelativa.maxCoeff() : 0.0;
    m_Chart.Axis_Left_SetMinMax(0.0, top);
    // Each bar stands at the middle of its class: lower limit 10 and width 2.5 give 11.25.
    for (Eigen::Index j = 0; j < m_FreqRelativa.size(); ++j)
        m_Chart.Series_AddXY(0, m_Largura / 2 + m_LimiteInferior[j], m_FreqRelativa[j], QString(),
                             dist_frequencia::kVerde);

    QString name;
    if (m_pModelo) {
        // m_nVariavel counts the considered variables, while the names are listed for the whole
        // model, so the index is translated first. One outside the list leaves the name empty.
        const int var = m_pModelo->GetEnabledVarIndex(m_nVariavel);
        const std::vector<std::wstring>& names = m_pModelo->m_Variaveis.Nome;
        if (var >= 0 && static_cast<std::size_t>(var) < names.size())
            name = QString::fromStdWString(names[static_cast<std::size_t>(var)]);
    }
    // Kept in a member because the print job puts the same title on the chart page.
    m_strTitulo = QString::fromUtf8("Dist. Freqüências - ") + name;
    m_Chart.Title_Header(m_strTitulo, true, 8, true);
    m_Chart.SetAutoRepaint(true);
}

void CDistFrequencia::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CDistFrequencia::OnSize(int cx, int cy)
{
    if (!m_bStarted)
        return;
    // A third of the window, or as much as the list's columns need (up to
    // half of it), so that "Freq. Acumulada" is in sight without scrolling.
    int columns = 2 * m_Lista.frameWidth() + m_Lista.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_Lista.columnCount(); ++c)
        columns += m_Lista.columnWidth(c);
    // With a window 900 wide, columns needing 400 get 400, those needing 600 stop at 450, and
    // those needing 200 still get 300.
    const int a = std::max(cx / 3, std::min(cx / 2, columns));
    m_Lista.setGeometry(0, 0, a, cy);
    m_Chart.setGeometry(a, 0, cx - a, cy);
    m_sizeSpinVariavel = m_SpinVariavel.size();
    m_sizeSpinClasses = m_SpinClasses.size();
    // Both spins lie over the upper corners of the chart, so they are raised after it has been
    // placed.
    m_SpinVariavel.move(a + 2, 2);
    m_SpinVariavel.raise();
    m_SpinClasses.move(cx - m_sizeSpinClasses.width() - 2, 2);
    m_SpinClasses.raise();
}

void CDistFrequencia::OnDeltaposVariavel(int delta)
{
    // A negative delta goes to the next variable, any other to the previous one. The ends do not
    // wrap: with three variables the index stays between 0 and 2.
    if (delta < 0) {
        if (m_nVariavel < m_nNvConsid - 1)
            ++m_nVariavel;
    } else if (m_nVariavel > 0) {
        --m_nVariavel;
    }
    ComputeClasses();
    FillClassList();
    DrawHistogram();
}

void CDistFrequencia::OnDeltaposClasses(int delta)
{
    const int before = m_nClasses;
    // The direction is the reverse of the variable spin: here a positive delta raises the number.
    if (delta > 0) {
        if (m_nClasses < kMaxFrequencyClasses)
            ++m_nClasses;
    } else if (m_nClasses > kMinFrequencyClasses) {
        --m_nClasses;
    }
    // At either limit the number stays the same and nothing is computed or redrawn.
    if (m_nClasses == before || !m_pModelo)
        return;
    Eigen::VectorXi& counts = m_pModelo->m_RL.nClasses;
    // Has to happen before ComputeClasses, which reads the count back from this vector; otherwise
    // the step would be lost.
    if (m_nVariavel >= 0 && m_nVariavel < counts.size())
        counts[m_nVariavel] = m_nClasses;
    ComputeClasses();
    FillClassList();
    DrawHistogram();
}

void CDistFrequencia::OnGraficoNumerar()
{
    m_bNumerar = !m_bNumerar;
    if (m_bStarted)
        m_Chart.Series_Marks(0, m_bNumerar, 2, true, false, 8, false);
}

void CDistFrequencia::OnEditCopy() { m_Chart.Export_CopyToClipboardMetafile(true); }

bool CDistFrequencia::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_GRAFICO_NUMERAR:
    case ID_MODELOS:
    case ID_FILE_PAGE_SETUP:
    case ID_EDIT_COPY:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
        return true;
    default:
        return IsForwardedCommand(ForwardingFamily::DistFrequencia, id);
    }
}

void CDistFrequencia::OnCommand(quint16 id)
{
    // Forwarding is tested first, so an id of that family goes to the model frame even if the
    // switch below has a case for it.
    if (IsForwardedCommand(ForwardingFamily::DistFrequencia, id)) {
        ForwardToModelFrame(m_pDoc, id);
        return;
    }
    switch (id) {
    case ID_GRAFICO_NUMERAR: OnGraficoNumerar(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_FILE_PRINT: m_printing.Print(true); break;
    case ID_FILE_PRINT_DIRECT: m_printing.Print(false); break;
    case ID_FILE_PRINT_PREVIEW: m_printing.Preview([this] { OnEndPrintPreview(); }); break;
    // The model list and the page set-up are taken here and do nothing.
    default: break;
    }
}

bool CDistFrequencia::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    // The forwarding rule answers first; an id it leaves open is enabled if this view handles it,
    // and otherwise reported as not handled.
    if (ApplyForwardingRule(ForwardingFamily::DistFrequencia, id, m_pDoc, ui, m_bNumerar))
        return true;
    if (!HasCommandHandler(id))
        return false;
    ui.Enable(true);
    return true;
}

bool CDistFrequencia::PrintTo(QPrinter& printer, bool preview) { return m_printing.PrintTo(printer, preview); }

void CDistFrequencia::OnEndPrintPreview()
{
    // Redraws from the vectors already there, so the selected variable and its classes stay as
    // they were before the preview.
    if (m_bStarted)
        DrawHistogram();
}
