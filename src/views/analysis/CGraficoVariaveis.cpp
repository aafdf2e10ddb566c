/*
 * Shows three numeric variables of a calculated model as a 3-D point chart beside a grid of the
 * same values. The positions m_nVarX, m_nVarY and m_nVarZ are the shared state: a spin changes one
 * through Step, and Refresh then redraws the chart, the captions and the rows from them.
 * OnInitialUpdate must run before the view is of use, since it sets the spins' range, creates the
 * chart and sets m_bIniciada, without which OnUpdate fills nothing. A fill in mode 1 makes the
 * grid's records anew; any other mode overwrites them by position.
 */
#include "views/analysis/CGraficoVariaveis.h"

#include "document/CAmeldoDoc.h"
#include "kit/WaitCursor.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultGridSortProxy.h"
#include "core/model/NumberText.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/DocumentFrames.h"
#include "shell/StringTable.h"
#include "views/analysis/NumericVariable.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QHeaderView>
#include <QPrinter>
#include <QResizeEvent>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace grafico_variaveis {

constexpr VexColor kVermelho = VexRgb(255, 0, 0);

wchar_t Decimal()
{
    const std::wstring decimal = CurrentNumberFormat().decimal;
    // front() on an empty string is undefined, so a format without a decimal sign falls back to
    // the point. Only the first character of a longer sign is used.
    return decimal.empty() ? L'.' : decimal.front();
}

}  // namespace grafico_variaveis

// Printing goes through a callback to PrintTo, so the grid is read when a job runs and not here.
// Columns, chart and spins wait for OnInitialUpdate.
CGraficoVariaveis::CGraficoVariaveis(CAmeldoDoc* document, QWidget* parent)
    : QWidget(parent),
      ViewBase(document),
      m_Grid(new ResultGrid(this)),
      m_printing(*this, [this](QPrinter& printer, bool) { return PrintTo(printer); })
{
}

CGraficoVariaveis::~CGraficoVariaveis() = default;

QWidget* CGraficoVariaveis::Create(CAmeldoDoc& document, QWidget* parent)
{
    auto* view = new CGraficoVariaveis(&document, parent);
    if (parent) {
        const QString caption = StringTable::Caption(ID_GRAFICO_VARIAVEIS);
        parent->setProperty(DocumentFrames::kTitleCaption, caption);
        parent->setWindowTitle(document.GetTitle() + QStringLiteral(" - ") + caption);
    }
    view->OnInitialUpdate();
    return view;
}

void CGraficoVariaveis::OnInitialUpdate()
{
    m_bFirstFill = true;
    m_pDoc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    // Has to come before the spins and the starting positions, which both depend on m_nNvNum.
    SetDocument(m_pDoc);
    const QString tips[] = {QString::fromUtf8("Variável do eixo de profundidade"),
                            QString::fromUtf8("Variável do eixo horizontal"),
                            QString::fromUtf8("Variável do eixo vertical")};
    int t = 0;
    for (auto [spin, id] : {std::pair{&m_SpinZ, kSpinZId}, std::pair{&m_SpinX, kSpinXId},
                            std::pair{&m_SpinY, kSpinYId}}) {
        // The spins are members, not heap objects. They are destroyed before the QWidget base
        // deletes its children and leave the parent's list as they go, so none is deleted twice.
        spin->setParent(this);
        spin->setObjectName(QString::number(id));
        spin->SetToolTip(tips[t++]);
        spin->resize(22, 18);
        spin->SetRange(1, m_nNvNum);
        spin->show();
        spin->raise();
    }
    connect(&m_SpinX, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpinX(delta); });
    connect(&m_SpinY, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpinY(delta); });
    connect(&m_SpinZ, &DeltaSpin::deltaPos, this, [this](int delta) { OnDeltaposSpinZ(delta); });
    // With five variables the chart starts on X = 0, Z = 1 and Y = 4. With a single one,
    // LimitarPosicoes brings Z back from 1 to 0.
    m_nVarX = 0;
    m_nVarZ = 1;
    m_nVarY = m_nNvNum - 1;
    LimitarPosicoes();

    // If the chart cannot be created, m_bIniciada stays false: the grid gets no columns or records
    // and OnSize gives it the whole widget.
    if (!m_Grafico.Create(this, QRect(), kGraficoId))
        return;
    // The chart takes the whole right half: its command bar would cover it.
    if (m_Grafico.m_Commander)
        m_Grafico.m_Commander->hide();
    InitGrid();
    InitChart();
    // Set before the two calls below, as OnUpdate returns early and OnSize leaves out the chart
    // while it is false.
    m_bIniciada = true;
    OnUpdate(nullptr, 0);
    OnSize(width(), height());
    m_bNumerar = false;
}

void CGraficoVariaveis::OnUpdate(ViewBase*, int hint)
{
    SetDocument(m_pDoc);
    if (!m_bRLCalculado) {
        PostCloseFrame(this);
        return;
    }
    if (!m_bIniciada)
        return;
    // The first fill has no records to overwrite, so it is forced to mode 1. Later, 20 records
    // against 19 considered rows force it too; when the counts agree, each record is simply
    // overwritten with the row now at its place, even if other rows are considered.
    int mode = hint;
    if (m_bFirstFill) {
        m_bFirstFill = false;
        mode = 1;
    }
    // Rows left out or taken back since the last rebuild: the records no
    // longer match the rows, so they are made again.
    if (ConsideredRowCount() != m_Grid->GetRecords().GetCount())
        mode = 1;
    LimitarPosicoes();
    Refresh(mode);
}

void CGraficoVariaveis::LimitarPosicoes()
{
    // std::clamp needs its lower bound not above the upper one. Without variables m_nNvNum - 1
    // would be -1, so the bound is held at 0 and all three positions become 0.
    const int last = std::max(0, m_nNvNum - 1);
    m_nVarX = std::clamp(m_nVarX, 0, last);
    m_nVarY = std::clamp(m_nVarY, 0, last);
    m_nVarZ = std::clamp(m_nVarZ, 0, last);
}

int CGraficoVariaveis::ConsideredRowCount() const
{
    if (!m_pDados)
        return 0;
    int n = 0;
    // The rows counted here must be those FillRow accepts: inside both m_Linhas and m_nNd, present
    // and enabled. If the two tests drifted apart, OnUpdate would find the counts unequal and
    // rebuild the grid each time.
    const std::size_t rows = std::min(m_pDados->m_Linhas.size(), static_cast<std::size_t>(std::max(0, m_nNd)));
    for (std::size_t r = 0; r < rows; ++r)
        if (m_pDados->m_Linhas[r] && m_pDados->IsRowEnabled(static_cast<unsigned>(r)))
            ++n;
    return n;
}

QString CGraficoVariaveis::Nome(int pos) const
{
    return m_pModelo ? DescribeNumericVariable(*m_pModelo, pos).name : QString();
}

void CGraficoVariaveis::InitGrid()
{
    const struct
    {
        int width;
        Qt::Alignment alignment;
    } columns[] = {{20, Qt::AlignHCenter}, {50, Qt::AlignRight}, {50, Qt::AlignRight}, {50, Qt::AlignRight}};
    // The order number, X, Y, Z is shared with FillRow, which writes items 0 to 3, and with
    // Refresh, which renames columns 1 to 3. A change of order has to be made in all three.
    const QString captions[] = {QStringLiteral("Dados"), Nome(m_nVarX), Nome(m_nVarY), Nome(m_nVarZ)};
    for (int c = 0; c < 4; ++c) {
        GridColumn* column = m_Grid->AddColumn(new GridColumn(c, captions[c], columns[c].width));
        column->SetAlignment(columns[c].alignment);
    }
    m_Grid->SetAutoColumnSizing(true);
}

void CGraficoVariaveis::InitChart()
{
    m_Grafico.SetAutoRepaint(false);
    m_Grafico.AddSeries(kVexKindPoint3D);
    // The point labels start hidden. OnGraficoNumerar repeats this call with the same arguments
    // except the second, which carries m_bNumerar.
    m_Grafico.Series_Marks(0, false, 2, true, false, 8, false);
    m_Grafico.Series_Point3D_Pointer(0, 1, 4, 4, true, false);
    m_Grafico.Axis_BL_SetStyle(2);
    m_Grafico.Axis_Aspect(75, 30);
    m_Grafico.Axis_Depth(true, true, QString());
    m_Grafico.Series_SetColor(0, grafico_variaveis::kVermelho);
    m_Grafico.SetAutoRepaint(true);
}

void CGraficoVariaveis::FillChart()
{
    m_Grafico.Axis_Depth(true, true, Nome(m_nVarZ));
    m_Grafico.Axis_Left(Nome(m_nVarY), true);
    m_Grafico.Axis_Bottom(Nome(m_nVarX), true);
    m_Grafico.Series_Clear(0);
    // Repainting is held back while the points are added and comes back on after the loop, so the
    // chart does not redraw for each point.
    m_Grafico.SetAutoRepaint(false);
    if (m_pDados) {
        const std::size_t rows = std::min(m_pDados->m_Linhas.size(), static_cast<std::size_t>(std::max(0, m_nNd)));
        for (std::size_t i = 0; i < rows; ++i) {
            const dadoLinha* linha = m_pDados->m_Linhas[i].get();
            if (!linha || !m_pDados->IsRowEnabled(static_cast<unsigned>(i)))
                continue;
            // A row with fewer values than the position asks for gives NaN and keeps its point.
            // Only the upper end is tested, since LimitarPosicoes and Step keep the positions from
            // going below 0.
            auto value = [linha](int pos) {
                return pos < linha->m_Valores.size() ? linha->m_Valores[pos]
                                                     : std::numeric_limits<double>::quiet_NaN();
            };
            // The label is the data row's number counted from 1, not the grid's number. With the
            // second row left out, the third is labelled 3 here but is 2 in the grid.
            const QString label = QString::fromStdWString(FormatPrintf(i + 1.0, "%i", grafico_variaveis::Decimal()));
            m_Grafico.Series_AddXYZ(0, value(m_nVarX), value(m_nVarY), value(m_nVarZ), label, 0);
        }
    }
    m_Grafico.SetAutoRepaint(true);
    m_Grafico.Title_Header(QString(), true, 8, true);
}

void CGraficoVariaveis::FillRow(int row, int& n, int mode)
{
    if (!m_pDados || row < 0 || static_cast<std::size_t>(row) >= m_pDados->m_Linhas.size()
        || !m_pDados->m_Linhas[static_cast<std::size_t>(row)] || !m_pDados->IsRowEnabled(static_cast<unsigned>(row)))
        return;
    const dadoLinha& linha = *m_pDados->m_Linhas[static_cast<std::size_t>(row)];
    const int positions[] = {m_nVarX, m_nVarY, m_nVarZ};
    double values[3];
    int decimals[3];
    for (int c = 0; c < 3; ++c) {
        const int pos = positions[c];
        values[c] = pos < linha.m_Valores.size() ? linha.m_Valores[pos] : std::numeric_limits<double>::quiet_NaN();
        decimals[c] = m_pModelo ? DescribeNumericVariable(*m_pModelo, pos).decimals : 0;
    }
    // Advanced only once the row has passed the tests above, so the numbers have no gaps and
    // record n - 1 belongs to the n-th considered row.
    ++n;
    if (mode == 1) {
        auto* record = new CMessageRecord_Res;
        record->AddItemInt(n);
        for (int c = 0; c < 3; ++c)
            record->AddItemDouble(values[c], decimals[c], false, false);
        m_Grid->GetRecords().Add(record);
        return;
    }
    // Step refreshes in mode 0 without comparing counts as OnUpdate does, so there may be more
    // considered rows than records. The surplus rows are passed over.
    if (n - 1 >= m_Grid->GetRecords().GetCount())
        return;
    GridRecord* record = m_Grid->GetRecords().GetAt(n - 1);
    if (auto* number = dynamic_cast<CXTPGridRecordItemInt*>(record->GetItem(0)))
        number->m_nValue = n;
    for (int c = 0; c < 3; ++c) {
        if (auto* item = dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(c + 1))) {
            item->m_dValue = values[c];
            item->m_nDecimals = decimals[c];
        }
    }
}

void CGraficoVariaveis::FillGrid(int mode)
{
    int n = 0;
    // Mode 1 appends records, so the old ones have to go first or the rows would appear twice.
    if (mode == 1)
        m_Grid->ResetContent();
    for (int row = 0; row < m_nNd; ++row)
        FillRow(row, n, mode);
    if (mode == 1)
        m_Grid->Populate();
    m_Grid->RedrawControl();
}

void CGraficoVariaveis::Refresh(int mode)
{
    WaitCursor wait;
    ++m_nRefreshes;
    FillChart();
    GridColumns columns = m_Grid->GetColumns();
    const int positions[] = {m_nVarX, m_nVarY, m_nVarZ};
    for (int c = 1; c <= 3 && c < columns.GetCount(); ++c)
        columns.GetAt(c)->SetCaption(Nome(positions[c - 1]));
    // The captions were changed on the columns themselves, so the model has to announce it for the
    // header to show the new names.
    m_Grid->Model().headerDataChanged(Qt::Horizontal, 1, 3);
    FillGrid(mode);
}

// ---------------------------------------------------------------- layout

void CGraficoVariaveis::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CGraficoVariaveis::OnSize(int cx, int cy)
{
    // Until the start is complete there may be no chart to place, so the grid takes all the room.
    if (!m_bIniciada) {
        m_Grid->setGeometry(0, 0, cx, cy);
        return;
    }
    // The chart gets the odd pixel: a width of 801 gives the grid 400 and the chart 401.
    const int h = cx / 2;
    m_Grid->setGeometry(0, 0, h, cy);
    m_Grafico.setGeometry(h, 0, cx - h, cy);
    // The spins lie over the chart, Y at its top left, X at its bottom right and Z at its bottom
    // left. In a view of 801 by 600 the X spin, 22 by 18, goes to (775, 580).
    m_SpinY.move(h, 0);
    m_SpinX.move(cx - m_SpinX.width() - 4, cy - m_SpinX.height() - 2);
    m_SpinZ.move(h + 2, cy - m_SpinZ.height() - 2);
    // Chart and spins are siblings that overlap, so the spins are raised to stay visible and
    // clickable.
    m_SpinY.raise();
    m_SpinX.raise();
    m_SpinZ.raise();
}

// ----------------------------------------------------------------- spins

void CGraficoVariaveis::Step(int& position, int delta)
{
    const int before = position;
    // One call moves one position, whatever the size of delta, and a delta of 0 counts as down.
    // The ends do not wrap: with five variables a step up from 4 stays at 4 and causes no refresh.
    if (delta < 1) {
        if (position >= 1)
            --position;
    } else if (position < m_nNvNum - 1) {
        ++position;
    }
    if (position != before && m_bIniciada)
        Refresh(0);
}

void CGraficoVariaveis::OnDeltaposSpinX(int delta) { Step(m_nVarX, delta); }
void CGraficoVariaveis::OnDeltaposSpinY(int delta) { Step(m_nVarY, delta); }
void CGraficoVariaveis::OnDeltaposSpinZ(int delta) { Step(m_nVarZ, delta); }

// -------------------------------------------------------------- commands

bool CGraficoVariaveis::HasCommandHandler(quint16 id) const
{
    // These are the ids OnCommand acts on, and OnUpdateCommand enables a command only if it is
    // listed here. A new command needs its case in both switches.
    switch (id) {
    case ID_GRAFICO_NUMERAR:
    case ID_EDIT_COPY:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
        return true;
    default:
        return false;
    }
}

void CGraficoVariaveis::OnCommand(quint16 id)
{
    switch (id) {
    case ID_GRAFICO_NUMERAR: OnGraficoNumerar(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_FILE_PRINT: m_printing.Print(true); break;
    case ID_FILE_PRINT_DIRECT: m_printing.Print(false); break;
    case ID_FILE_PRINT_PREVIEW: m_printing.Preview(); break;
    // The printer's set-up serves later jobs; the margins stay the model's.
    case ID_FILE_PAGE_SETUP: m_printing.PageSetup(); break;
    default: break;
    }
}

bool CGraficoVariaveis::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    if (!HasCommandHandler(id))
        return false;
    ui.Enable(true);
    if (id == ID_GRAFICO_NUMERAR)
        ui.SetCheck(m_bNumerar ? 1 : 0);
    return true;
}

void CGraficoVariaveis::OnGraficoNumerar()
{
    m_bNumerar = !m_bNumerar;
    if (m_bIniciada)
        m_Grafico.Series_Marks(0, m_bNumerar, 2, true, false, 8, false);
}

void CGraficoVariaveis::OnEditCopy()
{
    WaitCursor wait;
    // focusWidget() names the child of this view that last took the focus, which may be a widget
    // inside the chart; hasFocus() covers the chart itself. With neither, the grid is copied.
    QWidget* focus = focusWidget();
    if (m_bIniciada && (m_Grafico.hasFocus() || (focus && m_Grafico.isAncestorOf(focus))))
        m_Grafico.Export_CopyToClipboardMetafile(true);
    else
        m_Grid->Copy();
}

// -------------------------------------------------------------- printing

TablePrintOptions CGraficoVariaveis::PrintOptions() const
{
    TablePrintOptions options;
    // Without a model the options keep their default page.
    if (m_pModelo)
        ViewPrinting::ApplyPage(m_pModelo->m_Pagina, options);
    options.title = ViewPrinting::FrameTitle(*this);
    if (m_Grid->View())
        options.TakeColumnsOf(*m_Grid->View()->horizontalHeader());
    return options;
}

bool CGraficoVariaveis::PrintTo(QPrinter& printer) const
{
    // The rows are taken through the grid's proxy rather than from its model.
    return TablePrinter(m_Grid->Proxy(), PrintOptions()).Print(printer);
}
