#include "document/FitRLVariableTable.h"

#include "document/FitRLComboDelegate.h"
#include "document/FitRLOptionsModel.h"
#include "kit/CheckCellDelegate.h"

FitRLVariableTable::FitRLVariableTable(FitRLOptionsModel& options, CheckCellListener* owner,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_options(options)
{
    for (std::size_t r = 0; r < options.rows.size(); ++r) {
        auto i = std::make_unique<CExtGridCellCheckBoxEx>();
        i->SetOwner(owner);
        i->SetNotification(static_cast<int>(r) + FitRLOptionsModel::kIdOffsetI, FitRLOptionsModel::kCodeI);
        auto d = std::make_unique<CExtGridCellCheckBoxEx>();
        d->SetOwner(owner);
        d->SetNotification(static_cast<int>(r) + FitRLOptionsModel::kIdOffsetD, FitRLOptionsModel::kCodeD);
        m_iCells.push_back(std::move(i));
        m_dCells.push_back(std::move(d));
    }
    // The new cells have not seen the options yet; this gives them their first checked state.
    SyncChecks();
}

FitRLVariableTable::~FitRLVariableTable() = default;

QStringList FitRLVariableTable::TransformationItems()
{
    // The position in this list is the stored value, so 3 means "Ln(x)". Reordering would change
    // the meaning of stored rows, and a new entry also needs the count in setData raised.
    return {QStringLiteral("Auto"), QStringLiteral("x"),     QStringLiteral("1/x"),
            QStringLiteral("Ln(x)"), QStringLiteral("x²"),   QStringLiteral("x½"),
            QStringLiteral("1/x²"), QStringLiteral("1/x½")};
}

QStringList FitRLVariableTable::RestrictionItems()
{
    // Position 0 is plus and 1 is minus; setData holds the matching count of 2.
    return {QStringLiteral("( + )"), QStringLiteral("( - )")};
}

CExtGridCellCheckBoxEx* FitRLVariableTable::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_iCells.size()))
        return nullptr;
    if (column == I)
        return m_iCells[static_cast<std::size_t>(row)].get();
    if (column == D)
        return m_dCells[static_cast<std::size_t>(row)].get();
    return nullptr;
}

void FitRLVariableTable::SyncChecks()
{
    // Stops at the shorter of the two sequences, so neither is indexed past its end.
    for (std::size_t r = 0; r < m_iCells.size() && r < m_options.rows.size(); ++r) {
        m_iCells[r]->SetChecked(m_options.rows[r].independent);
        m_dCells[r]->SetChecked(m_options.rows[r].dependent);
    }
    // Without cells there is no last row to name, so nothing is signalled. Otherwise one signal
    // covers both check columns: three rows give (0, I) to (2, D).
    if (!m_iCells.empty())
        emit dataChanged(index(0, I), index(static_cast<int>(m_iCells.size()) - 1, D));
}

int FitRLVariableTable::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_options.rows.size());
}

int FitRLVariableTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FitRLVariableTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_options.rows.size()))
        return {};
    const FitRLOptionsModel::Row& row = m_options.rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Variavel:
        if (role == Qt::DisplayRole)
            return QString::fromStdWString(row.name);
        break;
    case Transformacao:
    case Restricao: {
        const QStringList items = index.column() == Transformacao ? TransformationItems()
                                                                   : RestrictionItems();
        const int value = index.column() == Transformacao ? row.transformacao : row.restricao;
        // QStringList::value gives an empty text for a position outside the list, so an
        // out-of-range stored number shows as blank.
        if (role == Qt::DisplayRole)
            return items.value(value);
        if (role == Qt::EditRole)
            return value;
        // The choices travel with the cell, so the delegate can get them from the model for either
        // column.
        if (role == FitRLComboDelegate::kItemsRole)
            return items;
        break;
    }
    case I:
    case D:
        // The pointer is only lent: the cell stays owned by this table and dies with it.
        if (role == CheckCellDelegate::kCellRole)
            return QVariant::fromValue(Cell(index.row(), index.column()));
        break;
    default:
        break;
    }
    return {};
}

bool FitRLVariableTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_options.rows.size()))
        return false;
    FitRLOptionsModel::Row& row = m_options.rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if ((column == Transformacao || column == Restricao) && role == Qt::EditRole) {
        bool ok = false;
        const int position = value.toInt(&ok);
        // These counts must equal the lengths of TransformationItems and RestrictionItems.
        const int count = column == Transformacao ? 8 : 2;
        // Text that is not a number, or a position off the list, leaves the row untouched and
        // emits no signal.
        if (!ok || position < 0 || position >= count)
            return false;
        (column == Transformacao ? row.transformacao : row.restricao) = position;
    } else if ((column == I || column == D) && role == CheckCellDelegate::kCellRole) {
        // The cell has toggled; its notification follows.
        const CExtGridCellCheckBoxEx* cell = Cell(index.row(), column);
        (column == I ? row.independent : row.dependent) = cell->GetChecked();
    } else {
        // Names are read-only, and a known column with the wrong role is refused too.
        return false;
    }
    // Sent after the write, because views read the value again on this signal.
    emit dataChanged(index, index);
    return true;
}

QVariant FitRLVariableTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by section, so the order must follow the Column enum.
    static const char* const kHeaders[] = {"Variável", "Transformação", "Restrição", "I", "D"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

Qt::ItemFlags FitRLVariableTable::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Transformacao || index.column() == Restricao)
        f |= Qt::ItemIsEditable;
    return f;
}
