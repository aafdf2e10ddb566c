/*
 * Shows one worksheet in a table and keeps m_Planilha, the description of that worksheet and its
 * chosen range, in step with the selection. Loading runs from LoadWorksheet through SetLoaded,
 * which stores the description and the type counts, hands the cells to the model and then sizes
 * the columns. A selection change that leaves something selected rewrites the range fields and
 * emits RangeSelected. Clearing and pasting write through the model, and SelectionMime reads the
 * selected cells back from it.
 */
#include "spreadsheet/CXLSGridCtrl.h"

#include "modelfile/import/LoadWorksheet.h"
#include "kit/CBCGPGridItemEx.h"
#include "kit/GridCellsMime.h"
#include "spreadsheet/SheetGridModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStyle>

#include <algorithm>

CXLSGridCtrl::CXLSGridCtrl(QWidget* parent) : QTableView(parent), m_model(new SheetGridModel(this))
{
    // setModel gives the view its selection model, so the connection to selectionChanged further
    // down has to come after it. Setting another model later would bring a new selection model
    // without that connection.
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Enter moves on; a first click selects (an editor opened by it would
    // stop the user from dragging out a range).
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setVisible(true);
    verticalHeader()->setMinimumWidth(30);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CXLSGridCtrl::OnSelectionChanged);
}

CXLSGridCtrl::~CXLSGridCtrl() = default;

int CXLSGridCtrl::LoadWorksheet(const sheetio::Sheet& sheet, int sheetCount)
{
    // The leading :: reaches the free function that turns a sheet into cells; the member of the
    // same name would hide it.
    return SetLoaded(::LoadWorksheet(sheet, sheetCount));
}

int CXLSGridCtrl::SetLoaded(LoadedSheet&& loaded)
{
    // The number of the selected sheet is set by the tab view when a tab is shown, not by loading,
    // so it is carried over the replacement of the whole description.
    const int keepSel = m_Planilha.m_nPlanilhaSel;
    m_Planilha = loaded.info;
    m_Planilha.m_nPlanilhaSel = keepSel;
    if (loaded.result == 1)
        m_ContaTipos = loaded.counts;
    // Only the cells are moved out, so loaded.result can still be returned. They go to the model
    // whatever the result, and must be there before the columns are measured.
    m_model->SetCells(std::move(loaded.cells));
    FitColumnsToContents();
    return loaded.result;
}

void CXLSGridCtrl::FitColumnsToContents()
{
    const QFontMetrics cells(font());
    const QFontMetrics captions(horizontalHeader()->font());
    // Cell padding and grid line, as the view draws them.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int rows = m_model->rowCount();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = captions.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + padding + 8;
        // Only the longest texts can be the widest: measure those.
        qsizetype longest = 0;
        for (int r = 0; r < rows; ++r)
            longest = std::max(longest, m_model->DisplayText(r, c).size());
        for (int r = 0; r < rows; ++r) {
            const QString text = m_model->DisplayText(r, c);
            // A text one character short of the longest is measured too, as its letters may be
            // wider. With texts of 10, 9 and 4 characters, longest is 10: the first two are
            // measured and the third is skipped.
            if (text.size() + 1 >= longest)
                width = std::max(width, cells.horizontalAdvance(text) + padding);
        }
        setColumnWidth(c, std::max(kColumnWidth, width));
    }
}

void CXLSGridCtrl::OnSelectionChanged()
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return;
    // With several ranges, the one just made is the last.
    const QItemSelectionRange& range = selection.last();
    // The view counts from 0 and m_Planilha from 1, both ends included. Dragging over view rows 0
    // to 4 and columns 1 to 2 stores rows 1 to 5 and columns 2 to 3. An empty selection has
    // already returned, so the previous range stays.
    m_Planilha.m_nLinhaInicial = range.top() + 1;
    m_Planilha.m_nColunaInicial = range.left() + 1;
    m_Planilha.m_nLinhaFinal = range.bottom() + 1;
    m_Planilha.m_nColunaFinal = range.right() + 1;
    emit RangeSelected();
}

int CXLSGridCtrl::SelectionRangeCount() const
{
    // Ranges that touch or overlap still count apart, as the user made them.
    return static_cast<int>(selectionModel()->selection().size());
}

void CXLSGridCtrl::ClearSelectedCells()
{
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        m_model->ClearCell(i.row(), i.column());
}

void CXLSGridCtrl::PasteText(const QString& text)
{
    // Without a current cell the text goes in at the top left. A grid with no cells has no valid
    // index there either, and nothing is pasted.
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : m_model->index(0, 0);
    if (!start.isValid())
        return;
    QString body = text;
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = body.split(QLatin1Char('\n'));
    // From view row 3, column 2, a first line of two cells and a second line of one set (3,2),
    // (3,3) and (4,2). Cells to the right of a short line keep their content.
    for (int r = 0; r < lines.size(); ++r) {
        const int row = start.row() + r;
        if (row >= m_model->rowCount())
            break;
        const QStringList cells = lines[r].split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size(); ++c) {
            const int column = start.column() + c;
            if (column >= m_model->columnCount())
                break;
            m_model->SetCellText(row, column, cells[c]);
        }
    }
}

QMimeData* CXLSGridCtrl::SelectionMime() const
{
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty())
        return nullptr;
    // The payload covers the smallest rectangle around the selection. Cells (1,1) and (3,2) give
    // rows 1 to 3 and columns 1 to 2: six places, four of them null.
    int top = indexes.first().row(), bottom = top, left = indexes.first().column(), right = left;
    for (const QModelIndex& i : indexes) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    // Cells as the shared grids hold them: six decimals, numbers on the right.
    std::vector<std::unique_ptr<CBCGPGridItemEx>> cells;
    // These are bare pointers to items owned by cells, so cells must live until Encode has
    // returned. When cells grows, the unique_ptrs move but the items do not, so the pointers stay
    // valid.
    std::vector<std::vector<const CBCGPGridItemEx*>> rows;
    for (int r = top; r <= bottom; ++r) {
        auto& row = rows.emplace_back();
        for (int c = left; c <= right; ++c) {
            if (!selectionModel()->isSelected(m_model->index(r, c))) {
                row.push_back(nullptr);
                continue;
            }
            auto cell = std::make_unique<CBCGPGridItemEx>(SheetGridModel::kDecimals);
            const CellValue& v = m_model->Value(r, c);
            if (const auto* i = std::get_if<std::int32_t>(&v))
                cell->SetValue(static_cast<qint32>(*i));
            else if (const auto* d = std::get_if<double>(&v))
                cell->SetValue(*d);
            else if (const auto* t = std::get_if<std::wstring>(&v)) {
                cell->m_nAlinhamento = 0;
                cell->SetValue(QString::fromStdWString(*t));
            } else {
                cell->m_nAlinhamento = 0;
                cell->SetValue(CBCGPGridItemEx::Value{});
            }
            cell->AddFlags(CBCGPGridItemEx::kFlagVCenter);
            // The pointer has to be taken before the move, which leaves cell empty.
            row.push_back(cell.get());
            cells.push_back(std::move(cell));
        }
    }
    return GridCellsMime::Encode(rows);
}
