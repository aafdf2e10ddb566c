/*
 * Serves one worksheet's cells to a Qt view, formatting them on demand and storing typed text
 * according to the type the cell already has. The view counts from 0 and m_cells from 1, so each
 * access to a cell adds one to row and column. Reading goes from data through DisplayText, and
 * editing from setData through SetCellText. An edit announces just its own cell, while SetCells
 * resets the whole model.
 */
#include "spreadsheet/SheetGridModel.h"

#include "core/model/NumberText.h"

#include <cmath>
#include <limits>

namespace {

bool IsNumber(const CellValue& v)
{
    return std::holds_alternative<std::int32_t>(v) || std::holds_alternative<double>(v);
}

} // namespace

SheetGridModel::SheetGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The cells change between the begin and end calls, so that attached views drop their old indexes
// and ask for the new sizes.
void SheetGridModel::SetCells(SheetCells cells)
{
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

// Has no range check of its own; data makes one before calling. A value that is neither a number
// nor a text gives an empty string.
QString SheetGridModel::DisplayText(int row, int column) const
{
    const CellValue& v = Value(row, column);
    // Whole numbers too: a column reads the same whether the workbook stored
    // its cells as integers or as reals.
    const double* d = std::get_if<double>(&v);
    const std::int32_t* i = std::get_if<std::int32_t>(&v);
    if (d || i) {
        std::wstring text;
        FormatNumber(text, d ? *d : static_cast<double>(*i), kDecimals);
        return QString::fromStdWString(text);
    }
    if (const auto* s = std::get_if<std::wstring>(&v))
        return QString::fromStdWString(*s);
    return {};
}

bool SheetGridModel::SetCellText(int row, int column, const QString& text)
{
    if (!m_cells.Contains(row + 1, column + 1))
        return false;
    const CellValue& old = Value(row, column);
    CellValue value;
    if (IsNumber(old)) {
        // The data grid's reading: the user's format, the thousands
        // separator stripped; an empty text or one without a number is
        // refused and the cell keeps its value.
        if (text.trimmed().isEmpty())
            return false;
        // A null character stands for "no separator" when the user's format has none.
        const std::wstring thousands = CurrentNumberFormat().thousands;
        double number = 0.0;
        if (!TryParseNumber(text.toStdWString(), thousands.empty() ? L'\0' : thousands[0], number))
            return false;
        // An integer cell stays an integer only for a whole number that fits 32 bits: 15 does,
        // while 15.5 and 3000000000 turn the cell into a real. The range is tested before the
        // cast, which would be undefined outside it. A real cell stays real even for 15.
        const bool whole = std::holds_alternative<std::int32_t>(old) && std::trunc(number) == number
                           && number >= std::numeric_limits<std::int32_t>::min()
                           && number <= std::numeric_limits<std::int32_t>::max();
        value = whole ? CellValue(static_cast<std::int32_t>(number)) : CellValue(number);
    } else {
        value = text.toStdWString();
    }
    // The reference old may point into m_cells, so it is not read after this call.
    m_cells.Set(row + 1, column + 1, std::move(value));
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole});
    return true;
}

void SheetGridModel::ClearCell(int row, int column)
{
    if (!m_cells.Contains(row + 1, column + 1))
        return;
    m_cells.Set(row + 1, column + 1, CellValue{});
    const QModelIndex at = index(row, column);
    // Alignment follows the type of the value, which clearing may change.
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole});
}

int SheetGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_cells.Rows();
}

int SheetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.Columns();
}

QVariant SheetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || !m_cells.Contains(index.row() + 1, index.column() + 1))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The editor starts from the same formatted text that the cell shows.
    case Qt::EditRole:
        return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment h = IsNumber(Value(index.row(), index.column())) ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool SheetGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this)
        return false;
    return SetCellText(index.row(), index.column(), value.toString());
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Sections count from 0, so section 0 is headed "Col 1", the worksheet's own number.
    if (orientation == Qt::Horizontal)
        return section < m_cells.Columns() ? QVariant(QStringLiteral("Col %1").arg(section + 1)) : QVariant();
    return section < m_cells.Rows() ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags SheetGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
