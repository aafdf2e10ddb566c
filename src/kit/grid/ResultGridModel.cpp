/*
 * Holds a grid's columns and records and serves them to Qt's views as a table. Records can be
 * added without the views noticing: only the first m_shown of them count as rows, and Populate
 * raises that number to the full count. Removals go the other way, from GridRecords back into the
 * model, so that Qt is told before and after a shown row disappears. Cell requests pass through
 * ItemAt, which joins a row's record with the item index of the column.
 */
#include "kit/grid/ResultGridModel.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

GridRecord* GridRecords::Add(GridRecord* record) { return Add(std::unique_ptr<GridRecord>(record)); }

GridRecord* GridRecords::Add(std::unique_ptr<GridRecord> record)
{
    // The model isn't told here; the record lies beyond m_shown until the next Populate.
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

GridRecord* GridRecords::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[static_cast<std::size_t>(index)].get();
}

void GridRecords::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Qt wants the removal announced while the row still exists and closed once it is gone, hence
    // one call on each side of the erase. A list without a model, such as the footer's, is simply
    // erased.
    if (m_model)
        m_model->BeforeRemove(index);
    m_records.erase(m_records.begin() + index);
    if (m_model)
        m_model->AfterRemove(index);
}

void GridRecords::RemoveAll()
{
    if (m_model) {
        // ResetContent clears the vector itself rather than calling back here, so the two don't
        // recurse.
        m_model->ResetContent();
        return;
    }
    m_records.clear();
}

GridColumn* GridColumns::GetAt(int index) const { return m_model.GetColumn(index); }

int GridColumns::GetCount() const { return m_model.GetColumnCount(); }

ResultGridModel::ResultGridModel(QObject* parent) : QAbstractTableModel(parent) {}

ResultGridModel::~ResultGridModel() = default;

GridColumn* ResultGridModel::AddColumn(GridColumn* column)
{
    return AddColumn(std::unique_ptr<GridColumn>(column));
}

GridColumn* ResultGridModel::AddColumn(std::unique_ptr<GridColumn> column)
{
    const int at = GetColumnCount();
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.push_back(std::move(column));
    endInsertColumns();
    return m_columns.back().get();
}

void ResultGridModel::RemoveColumnsFrom(int first)
{
    // A negative start counts as 0 and removes all columns.
    first = std::max(first, 0);
    if (first >= GetColumnCount())
        return;
    beginRemoveColumns(QModelIndex(), first, GetColumnCount() - 1);
    m_columns.erase(m_columns.begin() + first, m_columns.end());
    endRemoveColumns();
}

GridColumn* ResultGridModel::GetColumn(int index) const
{
    if (index < 0 || index >= GetColumnCount())
        return nullptr;
    return m_columns[static_cast<std::size_t>(index)].get();
}

void ResultGridModel::SetImageList(std::vector<QIcon> icons)
{
    m_icons = std::move(icons);
    RedrawControl();
}

void ResultGridModel::Populate()
{
    // With nothing new to show the reset is skipped, because a reset makes views drop their
    // selection and current cell.
    if (m_shown == m_records.GetCount())
        return;
    beginResetModel();
    m_shown = m_records.GetCount();
    endResetModel();
}

void ResultGridModel::ResetContent()
{
    beginResetModel();
    m_records.m_records.clear();
    m_shown = 0;
    endResetModel();
}

void ResultGridModel::RedrawControl()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ResultGridModel::BeforeRemove(int index)
{
    // A record not yet populated has no row, so its removal is silent. With m_shown 3, removing
    // index 2 is announced and removing index 3 is not.
    if (index < m_shown)
        beginRemoveRows(QModelIndex(), index, index);
}

void ResultGridModel::AfterRemove(int index)
{
    // m_shown hasn't changed since BeforeRemove, so this test gives the same answer and begin and
    // end stay paired. The count drops before endRemoveRows because views may ask for rowCount
    // during that call.
    if (index < m_shown) {
        --m_shown;
        endRemoveRows();
    }
}

GridRecord* ResultGridModel::RecordAt(int row) const
{
    if (row < 0 || row >= m_shown)
        return nullptr;
    return m_records.GetAt(row);
}

GridRecordItem* ResultGridModel::ItemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const GridRecord* record = RecordAt(index.row());
    const GridColumn* column = GetColumn(index.column());
    if (!record || !column)
        return nullptr;
    // The item is chosen by the column's item index, not by its position, so the two may differ.
    return record->GetItem(column->GetItemIndex());
}

void ResultGridModel::ClickItemButton(int row, int column) { emit itemButtonClicked(row, column); }

// A table's cells have no children, so a valid parent has no rows.
int ResultGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

int ResultGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GetColumnCount();
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const
{
    GridRecordItem* item = ItemAt(index);
    const GridColumn* column = GetColumn(index.column());
    // Answered from the record before the item check, so a cell without an item of its own still
    // gives its row's preview.
    if (role == PreviewRole) {
        const GridRecord* record = RecordAt(index.row());
        GridRecordItem* preview = record ? record->GetItemPreview() : nullptr;
        return preview ? QVariant(preview->GetCaption(column)) : QVariant();
    }
    // ItemAt returns an item only when the column exists, so the cases below can use column
    // unchecked.
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->GetCaption(column);
    case Qt::ForegroundRole:
        if (item->GetTextColor())
            return QBrush(*item->GetTextColor());
        // An empty value leaves the choice of colour to the view.
        return {};
    case Qt::BackgroundRole:
        if (item->GetBackgroundColor())
            return QBrush(*item->GetBackgroundColor());
        return {};
    case Qt::FontRole:
        if (item->IsBold()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::CheckStateRole:
        if (item->GetHasCheckbox())
            return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole: {
        const int icon = item->GetIconIndex();
        // An icon index outside the image list, negative ones included, means no icon.
        if (icon >= 0 && icon < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<std::size_t>(icon)];
        return {};
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(column->GetAlignment() | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool ResultGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    GridRecordItem* item = ItemAt(index);
    if (!item)
        return false;
    if (role == Qt::CheckStateRole && item->GetHasCheckbox()) {
        // Only Qt::Checked sets the item; a partially checked value clears it.
        item->SetChecked(value.toInt() == Qt::Checked);
    } else if (role == Qt::EditRole && item->IsEditable()) {
        item->OnEditChanged(value.toString());
    } else {
        return false;
    }
    // DisplayRole is reported along with the changed role, since the item may give another caption
    // after a check or an edit.
    emit dataChanged(index, index, {role, Qt::DisplayRole});
    return true;
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers keep Qt's default.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn* column = GetColumn(section);
    if (!column)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return column->GetCaption();
    case Qt::TextAlignmentRole:
        return static_cast<int>(column->GetHeaderAlignment() | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        const int icon = column->GetHeaderIcon();
        if (icon >= 0 && icon < static_cast<int>(m_icons.size()))
            return m_icons[static_cast<std::size_t>(icon)];
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags ResultGridModel::flags(const QModelIndex& index) const
{
    GridRecordItem* item = ItemAt(index);
    // A cell without an item can still be selected, so a row may have gaps.
    if (!item)
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->GetHasCheckbox())
        flags |= Qt::ItemIsUserCheckable;
    if (item->IsEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}
