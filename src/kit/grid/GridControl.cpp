/*
 * Keeps a grid of owned cells, headings included, and shows it through a table view. The grid's
 * own row and column numbers count the fixed ones, while the model starts past them, so each
 * crossing adds or subtracts the fixed counts. Changes of shape and sorting run inside a model
 * reset and then reapply the stored sizes; a change to one cell announces just that cell. Edits
 * travel from the cell's editor through the delegate and model back to SetItemText. Printing first
 * measures the printer and computes a layout, then draws each page from the same cells and sizes.
 */
#include "kit/grid/GridControl.h"

#include "kit/grid/GridFixedHeader.h"

#include "core/model/NumberText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>

namespace {

constexpr int kDefaultRowHeight = 20;
constexpr int kDefaultColumnWidth = 64;
// Fills fixed cells in print when they have no colour of their own.
const QColor kFixedBackground(224, 224, 224);

// The whole text read as a number with the user's separators, or nothing.
std::optional<double> WholeNumber(const QString& text)
{
    const NumberFormat format = CurrentNumberFormat();
    QString plain = text.trimmed();
    const QString thousands = QString::fromStdWString(format.thousands);
    const QString decimal = QString::fromStdWString(format.decimal);
    // Thousands separators go before the decimal one is replaced: with "." and "," the text
    // "1.234,5" becomes "1234,5" and then "1234.5". If both separators are the same, nothing is
    // removed, or the decimal mark would be lost.
    if (!thousands.isEmpty() && thousands != decimal)
        plain.remove(thousands);
    if (!decimal.isEmpty())
        plain.replace(decimal, QStringLiteral("."));
    if (plain.isEmpty())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", which are texts here.
    for (const QChar c : plain)
        if (!(c.isDigit() || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E'))
            return std::nullopt;
    // from_chars does not accept a leading plus sign, so it is taken off.
    const std::string bytes = plain.startsWith(u'+') ? plain.mid(1).toStdString() : plain.toStdString();
    double value = 0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // The number must use up the whole text: "12-3" stops after 12 and counts as text, as does a
    // value outside the range of double.
    if (result.ec != std::errc() || result.ptr != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The cells right of and below the fixed ones; the fixed rows and columns
// are the headings.
class GridControlModel : public QAbstractTableModel
{
public:
    explicit GridControlModel(GridControl& grid) : m_grid(grid) {}

    // The change has to run between the two calls, so that the views drop their indexes and read
    // the new counts only once the cells match them.
    void Reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    // Takes the grid's own numbers. With one fixed row and one fixed column, cell (3, 2) is model
    // cell (2, 1), and cell (0, 2) is horizontal heading 1. A corner cell such as (0, 0) matches
    // no branch; CellChanged repaints it.
    void Changed(int row, int column)
    {
        const int r = row - m_grid.m_fixedRows;
        const int c = column - m_grid.m_fixedColumns;
        if (r >= 0 && c >= 0)
            emit dataChanged(index(r, c), index(r, c));
        else if (r < 0 && c >= 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else if (c < 0 && r >= 0)
            emit headerDataChanged(Qt::Vertical, r, r);
    }
    void AllChanged()
    {
        // An empty model has no first or last index to announce.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent gets 0, since the cells of a table have no children.
        return parent.isValid() ? 0 : std::max(0, m_grid.GetRowCount() - m_grid.m_fixedRows);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_grid.m_columns - m_grid.m_fixedColumns);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const GridCell* cell = m_grid.GetCell(index.row() + m_grid.m_fixedRows,
                                              index.column() + m_grid.m_fixedColumns);
        return cell ? CellData(*cell, role) : QVariant();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Refuses edits when the grid is not editable, even if an editor was opened by other
        // means.
        if (role != Qt::EditRole || !m_grid.m_editable)
            return false;
        return m_grid.SetItemText(index.row() + m_grid.m_fixedRows,
                                  index.column() + m_grid.m_fixedColumns, value.toString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Several fixed rows show as the lines of one heading; several fixed
        // columns side by side.
        const bool horizontal = orientation == Qt::Horizontal;
        const int fixed = horizontal ? m_grid.m_fixedRows : m_grid.m_fixedColumns;
        // Without fixed cells there is no text to show, so Qt's default heading data is used.
        if (fixed == 0)
            return QAbstractTableModel::headerData(section, orientation, role);
        QStringList texts;
        const GridCell* first = nullptr;
        for (int i = 0; i < fixed; ++i) {
            const GridCell* cell = horizontal ? m_grid.GetCell(i, section + m_grid.m_fixedColumns)
                                              : m_grid.GetCell(section + m_grid.m_fixedRows, i);
            if (!cell)
                return {};
            // Colours, font and alignment of a joined heading come from its first fixed cell
            // alone; the other cells add just their texts.
            if (!first)
                first = cell;
            texts << cell->text;
        }
        if (role == Qt::DisplayRole)
            return texts.join(horizontal ? QStringLiteral("\n") : QStringLiteral(" "));
        return CellData(*first, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid.m_editable)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

private:
    static QVariant CellData(const GridCell& cell, int role)
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text;
        case Qt::TextAlignmentRole:
            // The role is read as an integer, so the flags are converted instead of being stored
            // as Qt::Alignment.
            return static_cast<int>(cell.Alignment());
        case Qt::ForegroundRole:
            // An unset colour gives an invalid value, which leaves the choice to the view's
            // palette.
            return cell.textColor ? QVariant(QBrush(*cell.textColor)) : QVariant();
        case Qt::BackgroundRole:
            return cell.backgroundColor ? QVariant(QBrush(*cell.backgroundColor)) : QVariant();
        case Qt::FontRole:
            if (cell.bold) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
        }
    }

    GridControl& m_grid;
};

namespace {

// Edits go through the cell's own editor.
class GridControlDelegate : public QStyledItemDelegate
{
public:
    explicit GridControlDelegate(GridControl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // The index counts from the first cell that is not fixed, so the fixed counts are added to
        // find the grid's cell.
        GridCell* cell = m_grid.GetCell(index.row() + m_grid.GetFixedRowCount(),
                                        index.column() + m_grid.GetFixedColumnCount());
        return cell ? cell->CreateEditor(parent) : nullptr;
    }
    void setEditorData(QWidget*, const QModelIndex&) const override
    {
        // The cell's editor starts with the cell's text.
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Just line edits are written back here; an editor of another kind leaves the cell
        // unchanged.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text(), Qt::EditRole);
    }

private:
    GridControl& m_grid;
};

}  // namespace

// Sets up the model, headings and delegate before any size is applied, because ApplySizes works on
// the headers and the model. Editing and header sorting through Qt are off at first; clicks on
// headings go to OnFixedRowClick instead.
GridControl::GridControl(int rows, int columns, int fixedRows, int fixedColumns, QWidget* parent)
    : QTableView(parent),
      m_model(new GridControlModel(*this)),
      m_rowHeadings(new GridFixedHeader(Qt::Vertical, *this))
{
    // The cell type is chosen before the counts below, since adding rows creates cells.
    SetDefaultCellType<GridCell>();
    // The grid becomes the model's owner; setModel alone does not take ownership.
    m_model->setParent(this);
    // Each fixed cell draws its own text: a row's fixed columns side by
    // side, the corner's cells over the table's corner.
    setHorizontalHeader(new GridFixedHeader(Qt::Horizontal, *this));
    setVerticalHeader(m_rowHeadings);
    setModel(m_model);
    setItemDelegate(new GridControlDelegate(*this));
    setSortingEnabled(false);
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    verticalHeader()->setFont(bold);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Reports row 0 whichever fixed row was clicked, because Qt sees all fixed rows as one
    // heading.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { OnFixedRowClick(0, section + m_fixedColumns); });
    // Stores widths the user drags, so that later resets can restore them. With two fixed columns,
    // section 0 is column 2. The flag keeps ApplySizes from writing back sizes while it is still
    // applying them.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingSizes && section + m_fixedColumns < m_columns)
            m_columnWidths[static_cast<std::size_t>(section + m_fixedColumns)] = size;
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_applyingSizes && section + m_fixedRows < GetRowCount())
            m_rowHeights[static_cast<std::size_t>(section + m_fixedRows)] = size;
    });
    m_printFont.setFamily(QStringLiteral("Arial"));
    m_printFont.setStyleHint(QFont::SansSerif);
    m_printFont.setPixelSize(10);
    // The counts come before the fixed counts, which are refused when they exceed the rows or
    // columns present.
    SetColumnCount(columns);
    SetRowCount(rows);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedColumns);
    SetGridLines(GVL_BOTH);
}

GridControl::~GridControl() = default;

bool GridControl::Valid(int row, int column) const
{
    return row >= 0 && row < GetRowCount() && column >= 0 && column < m_columns;
}

// The grid keeps ownership of the cell. Sorting moves the pointers between rows, so a kept pointer
// stays with its text and not with its row; removing its row or column deletes it.
GridCell* GridControl::GetCell(int row, int column) const
{
    if (!Valid(row, column))
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// Rows that remain keep their cells and heights. Going from 3 to 5 rows creates cells for rows 3
// and 4 at the default height; shrinking drops rows from the end.
bool GridControl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    m_model->Reset([&] {
        const std::size_t count = static_cast<std::size_t>(rows);
        const std::size_t old = m_cells.size();
        m_cells.resize(count);
        m_rowHeights.resize(count, kDefaultRowHeight);
        for (std::size_t r = old; r < count; ++r)
            for (int c = 0; c < m_columns; ++c)
                m_cells[r].push_back(m_makeCell());
        // Keeps the fixed count within the rows that are left, which the model's index arithmetic
        // relies on.
        m_fixedRows = std::min(m_fixedRows, rows);
    });
    ApplySizes();
    return true;
}

bool GridControl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    m_model->Reset([&] {
        for (auto& row : m_cells) {
            // Growing a row adds null pointers; the loop below fills them, so that each valid
            // position has a cell.
            row.resize(static_cast<std::size_t>(columns));
            for (auto& cell : row)
                if (!cell)
                    cell = m_makeCell();
        }
        // Kept apart from the cells because a grid without rows still has columns; SetRowCount
        // uses it to fill new rows.
        m_columns = columns;
        m_columnWidths.resize(static_cast<std::size_t>(columns), kDefaultColumnWidth);
        m_fixedColumns = std::min(m_fixedColumns, columns);
    });
    ApplySizes();
    return true;
}

bool GridControl::SetFixedRowCount(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > GetRowCount())
        return false;
    // Moving the border between headings and cells shifts the model's indexes, so a full reset is
    // needed instead of a data change.
    m_model->Reset([&] { m_fixedRows = fixedRows; });
    ApplySizes();
    return true;
}

bool GridControl::SetFixedColumnCount(int fixedColumns)
{
    if (fixedColumns < 0 || fixedColumns > m_columns)
        return false;
    m_model->Reset([&] { m_fixedColumns = fixedColumns; });
    ApplySizes();
    return true;
}

// Widens columns to their longest text and never narrows them. The fixed ones are included,
// measured with the heading font, which the constructor makes bold and therefore usually wider.
void GridControl::GrowColumnsToText()
{
    const QFontMetrics cells(font());
    const QFontMetrics headings(horizontalHeader()->font());
    const int headingMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
    for (int c = 0; c < GetColumnCount(); ++c) {
        int width = GetColumnWidth(c);
        for (int r = 0; r < GetRowCount(); ++r) {
            const QString text = GetItemText(r, c);
            // A cell text of 70 pixels asks for 82, so a column of 64 grows to 82 and one of 100
            // stays.
            width = std::max(width, r < m_fixedRows || c < m_fixedColumns
                                        ? headings.horizontalAdvance(text) + headingMargin
                                        : cells.horizontalAdvance(text) + 12);
        }
        // Each SetColumnWidth reapplies all sizes, so unchanged columns are skipped.
        if (width != GetColumnWidth(c))
            SetColumnWidth(c, width);
    }
}

// Copies the stored widths and heights to the headers. It has to follow each model reset, because
// the headers then set up their sections afresh and lose the sizes. The stored vectors are the
// source; the headers just show them.
void GridControl::ApplySizes()
{
    m_applyingSizes = true;
    for (int c = m_fixedColumns; c < m_columns; ++c)
        horizontalHeader()->resizeSection(c - m_fixedColumns, m_columnWidths[static_cast<std::size_t>(c)]);
    for (int r = m_fixedRows; r < GetRowCount(); ++r)
        verticalHeader()->resizeSection(r - m_fixedRows, m_rowHeights[static_cast<std::size_t>(r)]);
    // Fixed columns have no sections of their own: their widths add up to the width of the
    // vertical header. Two of 64 and 40 make it 104 wide. Fixed rows do the same for the
    // horizontal header's height.
    int fixedWidth = 0;
    for (int c = 0; c < m_fixedColumns; ++c)
        fixedWidth += m_columnWidths[static_cast<std::size_t>(c)];
    int fixedHeight = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        fixedHeight += m_rowHeights[static_cast<std::size_t>(r)];
    verticalHeader()->setVisible(m_fixedColumns > 0);
    horizontalHeader()->setVisible(m_fixedRows > 0);
    if (m_fixedColumns > 0)
        verticalHeader()->setFixedWidth(fixedWidth);
    if (m_fixedRows > 0)
        horizontalHeader()->setFixedHeight(fixedHeight);
    m_applyingSizes = false;
    // Lets the view lay itself out with the new header sizes, which also moves the corner.
    updateGeometries();
}

void GridControl::updateGeometries()
{
    // The base call places both headers first; the corner's rectangle is taken from their
    // positions.
    QTableView::updateGeometries();
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    // The corner exists just where both headings meet, so an empty rectangle is passed when either
    // is hidden.
    m_rowHeadings->PlaceCorner(rows->isHidden() || columns->isHidden()
                                   ? QRect()
                                   : QRect(rows->x(), columns->y(), rows->width(), columns->height()));
}

void GridControl::CellChanged(int row, int column)
{
    m_model->Changed(row, column);
    // Corner cells lie outside the model, so no model signal repaints them.
    if (row < m_fixedRows && column < m_fixedColumns && m_rowHeadings->Corner())
        m_rowHeadings->Corner()->update();
}

// Serves both the owner's calls and finished edits, which arrive through the model's setData. It
// does not check whether the grid is editable; the model does that for edits.
bool GridControl::SetItemText(int row, int column, const QString& text)
{
    GridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    cell->text = text;
    CellChanged(row, column);
    return true;
}

QString GridControl::GetItemText(int row, int column) const
{
    const GridCell* cell = GetCell(row, column);
    return cell ? cell->text : QString();
}

bool GridControl::SetItemFormat(int row, int column, unsigned format)
{
    GridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    // Replaces the whole set of flags, so a caller who wants to keep some must pass them again.
    cell->format = format;
    CellChanged(row, column);
    return true;
}

bool GridControl::SetItemBkColour(int row, int column, const QColor& color)
{
    GridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    // In print this colour also overrides the grey of a fixed cell.
    cell->backgroundColor = color;
    CellChanged(row, column);
    return true;
}

bool GridControl::SetItemFgColour(int row, int column, const QColor& color)
{
    GridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    cell->textColor = color;
    CellChanged(row, column);
    return true;
}

bool GridControl::SetItemBold(int row, int column, bool bold)
{
    GridCell* cell = GetCell(row, column);
    if (!cell)
        return false;
    // Matters mainly for cells that are not fixed, as PrintCell makes fixed ones bold anyway.
    cell->bold = bold;
    CellChanged(row, column);
    return true;
}

bool GridControl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_columns || width < 0)
        return false;
    // The vector is written directly, since ApplySizes switches off the handler that would store
    // the header's size.
    m_columnWidths[static_cast<std::size_t>(column)] = width;
    ApplySizes();
    return true;
}

bool GridControl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= GetRowCount() || height < 0)
        return false;
    m_rowHeights[static_cast<std::size_t>(row)] = height;
    ApplySizes();
    return true;
}

int GridControl::GetColumnWidth(int column) const
{
    // A column outside the grid has width 0, so sums over widths need no check of their own.
    return column >= 0 && column < m_columns ? m_columnWidths[static_cast<std::size_t>(column)] : 0;
}

int GridControl::GetRowHeight(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rowHeights[static_cast<std::size_t>(row)] : 0;
}

void GridControl::SetListMode(bool listMode)
{
    setSelectionBehavior(listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void GridControl::SetEditable(bool editable)
{
    // Two locks work together: the flag governs the model's item flags and setData, while the
    // triggers decide whether a double click or key opens an editor.
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void GridControl::SetFixedColumnSelection(bool select) { verticalHeader()->setSectionsClickable(select); }

void GridControl::SetGridLines(int mode)
{
    m_gridLines = mode;
    // The view can just show or hide its lines, so GVL_HORZ and GVL_VERT look alike on screen;
    // OnPrint tells them apart.
    setShowGrid(mode != GVL_NONE);
}

void GridControl::SetGridLineColor(const QColor& color)
{
    m_gridLineColor = color;
    // The colour goes in through a style sheet, which replaces any sheet set on this view before.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(color.name()));
}

// Takes the grid's numbers and clips them to the cells that are not fixed. In a grid of 5 rows and
// 4 columns with one of each fixed, the range (0, 0) to (9, 9) selects model cells (0, 0) to (3,
// 2).
void GridControl::SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn)
{
    const int top = std::max(minRow, m_fixedRows) - m_fixedRows;
    const int left = std::max(minColumn, m_fixedColumns) - m_fixedColumns;
    const int bottom = std::min(maxRow, GetRowCount() - 1) - m_fixedRows;
    const int right = std::min(maxColumn, m_columns - 1) - m_fixedColumns;
    // The old selection goes even when the clipped range turns out empty.
    selectionModel()->clearSelection();
    if (top > bottom || left > right)
        return;
    selectionModel()->select(QItemSelection(m_model->index(top, left), m_model->index(bottom, right)),
                             QItemSelectionModel::Select);
}

void GridControl::SetFocusCell(int row, int column)
{
    const int r = row - m_fixedRows;
    const int c = column - m_fixedColumns;
    if (r < 0 || c < 0 || r >= m_model->rowCount() || c >= m_model->columnCount())
        return;
    // NoUpdate moves the current cell without touching what is selected.
    selectionModel()->setCurrentIndex(m_model->index(r, c), QItemSelectionModel::NoUpdate);
}

// Copies the smallest rectangle around the selection as tab-separated lines. Cells inside it that
// are not selected become empty values, so the others keep their columns: selecting just (0, 0)
// and (1, 1) gives two lines of two values, each with one empty.
void GridControl::Copy()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The limits start at opposite extremes, so the first index sets all four.
    int top = m_model->rowCount(), left = m_model->columnCount(), bottom = -1, right = -1;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << (selectionModel()->isSelected(m_model->index(r, c))
                          ? GetItemText(r + m_fixedRows, c + m_fixedColumns)
                          : QString());
        lines << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

// Sorts the rows below the fixed ones by one column. It reads the keys once, sorts a list of row
// positions by them and then moves whole rows, so cells keep their formats and colours.
void GridControl::SortItems(int column, bool ascending)
{
    if (column < 0 || column >= m_columns || GetRowCount() <= m_fixedRows)
        return;
    struct Key
    {
        std::optional<double> number;
        QString text;
    };
    const std::size_t first = static_cast<std::size_t>(m_fixedRows);
    const std::size_t count = m_cells.size() - first;
    std::vector<Key> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        keys[i].text = GetItemText(static_cast<int>(first + i), column);
        // Reading numbers up front spares the comparisons from parsing, and lets "9" come before
        // "10", which a text order would reverse.
        keys[i].number = WholeNumber(keys[i].text);
    }
    // A strict weak ordering: numbers among themselves by value (NaN cannot
    // be read), then texts among themselves.
    auto less = [&](std::size_t a, std::size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.number && y.number)
            return *x.number < *y.number;
        // Numbers come before texts in ascending order, and so after them in descending order.
        if (x.number.has_value() != y.number.has_value())
            return x.number.has_value();
        return x.text.localeAwareCompare(y.text) < 0;
    };
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return less(b, a); });
    m_model->Reset([&] {
        std::vector<std::vector<std::unique_ptr<GridCell>>> cells(count);
        std::vector<int> heights(count);
        for (std::size_t i = 0; i < count; ++i) {
            // order[i] is the old place of the row that goes to place i: with {2, 0, 1} the third
            // row comes first. Rows move through a temporary vector because old and new places
            // overlap. Heights travel with their rows.
            cells[i] = std::move(m_cells[first + order[i]]);
            heights[i] = m_rowHeights[first + order[i]];
        }
        for (std::size_t i = 0; i < count; ++i) {
            m_cells[first + i] = std::move(cells[i]);
            m_rowHeights[first + i] = heights[i];
        }
    });
    // The reset above loses the header's sizes, and the heights now belong to other places.
    ApplySizes();
}

void GridControl::OnFixedRowClick(int, int column)
{
    if (!m_headerSort || column < m_fixedColumns)
        return;
    // A second click on the same heading turns the order round; a click on another one starts
    // ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    SortItems(column, m_sortAscending);
}

// Runs the whole job and returns false when the printer cannot be opened. OnBeginPrinting must
// come before the loop, since it computes the page count.
bool GridControl::Print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    OnBeginPrinting(printer, painter);
    for (int page = 1; page <= m_layout.pageCount; ++page) {
        // The printer starts on its first page, so a new page is asked for just from the second
        // on.
        if (page > 1)
            printer.newPage();
        OnPrint(painter, page);
    }
    OnEndPrinting();
    painter.end();
    return true;
}

void GridControl::OnBeginPrinting(QPrinter& printer, QPainter&)
{
    // Starts from empty metrics, because the loops below add to the sums and lists; a second job
    // would otherwise count the rows twice.
    m_metrics = GridPrintMetrics();
    m_metrics.printerDpi = QSize(printer.logicalDpiX(), printer.logicalDpiY());
    m_metrics.screenDpi = QSize(logicalDpiX(), logicalDpiY());
    // Measured for the printer, so that text heights match what is drawn there and not the
    // screen's font.
    const QFontMetrics font(m_printFont, &printer);
    const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ");
    m_charWidth = font.horizontalAdvance(sample) / 52;
    m_metrics.charHeight = font.height();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // The distance from the paper's edge to the printable area, which the printer cannot reach.
    m_metrics.physicalOffset = QSize(page.left() - paper.left(), page.top() - paper.top());
    m_metrics.paper = page.size();
    m_metrics.leftMargin = m_nLeftMargin;
    m_metrics.rightMargin = m_nRightMargin;
    m_metrics.topMargin = m_nTopMargin;
    m_metrics.bottomMargin = m_nBottomMargin;
    m_metrics.gap = m_nGap;
    // Splits heights into one sum for the fixed rows and a list for the others. Entry 0 of the
    // list is thus the first row that is not fixed, the numbering OnPrint expects from a page's
    // first row.
    for (int r = 0; r < GetRowCount(); ++r) {
        if (r < m_fixedRows)
            m_metrics.fixedRowHeight += GetRowHeight(r);
        else
            m_metrics.rowHeights.push_back(GetRowHeight(r));
    }
    for (int c = 0; c < m_columns; ++c) {
        if (c < m_fixedColumns)
            m_metrics.fixedColumnWidth += GetColumnWidth(c);
        else
            m_metrics.columnWidths.push_back(GetColumnWidth(c));
    }
    m_metrics.wysiwyg = m_wysiwyg;
    // Needs the metrics complete; the page count, margins and page sizes used by Print and OnPrint
    // come from here.
    m_layout = ComputeGridPrintLayout(m_metrics);
    // The owner sets the margins again before the next job.
    m_nLeftMargin = m_layout.leftMargin;
    m_nTopMargin = m_layout.topMargin;
}

void GridControl::PrintCell(QPainter& painter, const QRect& rect, int row, int column) const
{
    const GridCell* cell = GetCell(row, column);
    if (!cell)
        return;
    const bool fixed = row < m_fixedRows || column < m_fixedColumns;
    // Ordinary cells without a colour are not filled, which leaves the paper as it is.
    if (cell->backgroundColor || fixed)
        painter.fillRect(rect, cell->backgroundColor.value_or(kFixedBackground));
    QFont font = m_printFont;
    font.setBold(cell->bold || fixed);
    painter.setFont(font);
    painter.setPen(cell->textColor.value_or(QColor(Qt::black)));
    // At least one unit of space keeps the text off the grid lines at both sides.
    const int pad = std::max(1, m_charWidth / 2);
    painter.drawText(rect.adjusted(pad, 0, -pad, 0), cell->Alignment(), cell->text);
}

// Draws one page from the layout and metrics that OnBeginPrinting left. It finds the page's first
// row and column, collects those that fit, then draws the headings and the rows below them.
void GridControl::OnPrint(QPainter& painter, int page)
{
    const GridPrintLayout& l = m_layout;
    const QMargins& m = l.margins;
    painter.save();
    // Viewport and window together scale the layout's logical units to the paper, so the code
    // below can use the grid's own widths and heights unchanged.
    painter.setViewport(0, 0, l.paper.width(), l.paper.height());
    // Logical (0, 0) is the corner inside the margins.
    painter.setWindow(-m.left(), -m.top(), l.logicalPage.width(), l.logicalPage.height());
    const GridPrintPageStart start = LocateGridPrintPage(m_metrics, l, page);
    // The gap is counted in text lines. With a gap of 1, a character height of 12 and one fixed
    // row of 20, headings start at 12 and rows at 32.
    const int headingsTop = m_nGap * m_metrics.charHeight;
    const int rowsTop = headingsTop + m_metrics.fixedRowHeight;
    const int cellsLeft = m_metrics.fixedColumnWidth;

    // The rows and columns of the page, as the grid's own indexes with the
    // top or left of each (relative to the first).
    std::vector<std::pair<int, int>> rows;
    for (int r = start.firstRow, top = 0; r + m_fixedRows < GetRowCount(); ++r) {
        const int height = GetRowHeight(r + m_fixedRows);
        // A row that would cross the page's end is left out whole. With a page height of 100 and
        // rows of 20, the fifth ends at 99 and fits; the sixth would end at 119.
        if (top + height - 1 > l.pageHeight)
            break;
        rows.emplace_back(r + m_fixedRows, top);
        top += height;
    }
    std::vector<std::pair<int, int>> columns;
    for (int c = start.firstColumn, left = 0; c + m_fixedColumns < m_columns; ++c) {
        const int width = GetColumnWidth(c + m_fixedColumns);
        // The same test across: this page stops at the first column that does not fit whole.
        if (left + width - 1 > l.pageWidth)
            break;
        columns.emplace_back(c + m_fixedColumns, left);
        left += width;
    }

    auto drawLines = [&](const QRect& rect) {
        // A pen of width 0 draws one device pixel wide, however the window is scaled.
        painter.setPen(QPen(Qt::black, 0));
        if (m_gridLines == GVL_BOTH || m_gridLines == GVL_HORZ) {
            // A QRect's bottom is its last row inside, so a cell from 0 with height 20 has bottom
            // 19. Adding 1 draws the line at 20, where the next cell's top line falls, and the two
            // coincide.
            painter.drawLine(rect.bottomLeft() + QPoint(0, 1), rect.bottomRight() + QPoint(1, 1));
            painter.drawLine(rect.topLeft(), rect.topRight() + QPoint(1, 0));
        }
        if (m_gridLines == GVL_BOTH || m_gridLines == GVL_VERT) {
            painter.drawLine(rect.topRight() + QPoint(1, 0), rect.bottomRight() + QPoint(1, 1));
            painter.drawLine(rect.topLeft(), rect.bottomLeft() + QPoint(0, 1));
        }
    };

    // One line of cells: the fixed columns, then the page's columns.
    auto printLine = [&](int row, int top) {
        const int height = GetRowHeight(row);
        // The step adds the width of the current column before moving to the next; the other order
        // would place each column by its neighbour's width.
        for (int fc = 0, left = 0; fc < m_fixedColumns; left += GetColumnWidth(fc), ++fc) {
            const QRect rect(left, top, GetColumnWidth(fc), height);
            PrintCell(painter, rect, row, fc);
            drawLines(rect);
        }
        for (const auto& [c, left] : columns) {
            // The collected offsets start at 0, so the width of the fixed columns is added to put
            // these cells to their right.
            const QRect rect(cellsLeft + left, top, GetColumnWidth(c), height);
            PrintCell(painter, rect, row, c);
            drawLines(rect);
        }
    };
    // The headings are drawn on each page, above that page's own rows.
    for (int fr = 0, top = headingsTop; fr < m_fixedRows; top += GetRowHeight(fr), ++fr)
        printLine(fr, top);
    for (const auto& [r, top] : rows)
        printLine(r, rowsTop + top);
    // Undoes the viewport, window, font and pen, so the next page starts from the painter's
    // earlier state.
    painter.restore();
}

// Does nothing here; Print calls it after the last page, while the painter is still open.
void GridControl::OnEndPrinting() {}
