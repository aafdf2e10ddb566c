/*
 * Presents the variables list as a two-level Qt item model built from VariableRow values. Two
 * parallel vectors, rows and grid records, describe the same variable at the same position:
 * SetRows rebuilds both, while UpdateRow and setData change one entry in each. What a cell shows
 * is read from its record in data(), and the id that index() puts in an index tells a variable's
 * row from the preview row below it. A tick comes in through setData, which stores it and then
 * emits EnabledToggled so that the view can act on the model.
 */
#include "views/variables/VariablesModel.h"

#include "kit/VariableIcons.h"
#include "kit/grid/GridRecordItem.h"
#include "kit/grid/MessageRecords.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <optional>

namespace {

// Fixed properties of one column. The width is in pixels and, together with headerIcon, also
// decides whether the header shows its icon alone.
struct ColumnSpec
{
    const char* caption;  // UTF-8
    int width;
    int headerIcon;
    Qt::Alignment alignment;
};

// Indexed directly by VariableColumn, so the entries must stay in the order of that enum. An entry
// left out at the end would still compile, as zeros: a null caption and headerIcon 0, which counts
// as an icon because only negative values mean none.
const ColumnSpec kColumns[VARIABLE_COLUMN_COUNT] = {
    {"Habilitar", 16, ICON_HEADER_HABILITAR, Qt::AlignLeft | Qt::AlignVCenter},
    {"Tipo", 16, ICON_HEADER_TIPO, Qt::AlignLeft | Qt::AlignVCenter},
    {"Variáveis", 160, ICON_HEADER_NOME, Qt::AlignLeft | Qt::AlignVCenter},
    {"Transf.", 40, ICON_NONE, Qt::AlignHCenter | Qt::AlignVCenter},
    {"Elasticidade", 40, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"t Calculado", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Sig.(%)", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Grau de Fundamentação", 16, ICON_HEADER_GRAU, Qt::AlignRight | Qt::AlignVCenter},
    {"Coef. RL", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Coef. RNL", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Média", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Mínimo", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
    {"Máximo", 60, ICON_NONE, Qt::AlignRight | Qt::AlignVCenter},
};

bool ValidColumn(int column) { return column >= 0 && column < VARIABLE_COLUMN_COUNT; }

// Serves both as the widest a column may be to count as icon-only and as the room an icon takes
// beside a caption.
constexpr int kIconColumnWidth = 16;

QString Text(const VariableRow& row, int column)
{
    return QString::fromStdWString(row.texts[static_cast<std::size_t>(column)]);
}

// The texts are passed by position and nearly all share one type, so two swapped columns would
// still compile. The significance goes in twice, as formatted text and as the number in row.sig.
std::unique_ptr<CMessageRecord> MakeRecord(const VariableRow& row)
{
    return std::make_unique<CMessageRecord>(
        row.enabled, row.typeIcon, Text(row, COL_NOME), QString::fromStdWString(row.preview),
        Text(row, COL_TRANSF), Text(row, COL_ELASTICIDADE), Text(row, COL_T), Text(row, COL_SIG),
        row.gradeIcon, Text(row, COL_COEF_RL), Text(row, COL_COEF_RNL), Text(row, COL_MEDIA),
        Text(row, COL_MINIMO), Text(row, COL_MAXIMO), row.sig);
}

}  // namespace

VariablesModel::VariablesModel(QObject* parent) : QAbstractItemModel(parent) {}

VariablesModel::~VariablesModel() = default;

// Does no range check, so callers test the row first. The record can be changed even though the
// method is const, because constness does not pass through the unique_ptr.
CMessageRecord& VariablesModel::Record(int row) const
{
    return *m_records[static_cast<std::size_t>(row)];
}

QString VariablesModel::Caption(int column)
{
    return ValidColumn(column) ? QString::fromUtf8(kColumns[column].caption) : QString();
}

int VariablesModel::DefaultWidth(int column)
{
    return ValidColumn(column) ? kColumns[column].width : 0;
}

bool VariablesModel::IconOnly(int column)
{
    // Both conditions are needed: "Tipo" has an icon and is 16 wide, so it qualifies; "Variáveis"
    // has an icon too, but at 160 wide it keeps its caption.
    return ValidColumn(column) && kColumns[column].headerIcon >= 0
           && kColumns[column].width <= kIconColumnWidth;
}

int VariablesModel::ShownWidth(int column, const QFontMetrics& header, int margins)
{
    if (!ValidColumn(column) || IconOnly(column))
        return DefaultWidth(column);
    // Four pixels separate the icon from the caption. With margins of 8, a 70-pixel caption
    // without an icon needs 78 and widens a default of 60, while a 50-pixel caption with an icon
    // also needs 78 and leaves a default of 160 alone.
    const int icon = kColumns[column].headerIcon >= 0 ? kIconColumnWidth + 4 : 0;
    return std::max(DefaultWidth(column), header.horizontalAdvance(Caption(column)) + icon + margins);
}

Qt::Alignment VariablesModel::ColumnAlignment(int column)
{
    return ValidColumn(column) ? kColumns[column].alignment : Qt::Alignment();
}

void VariablesModel::SetRows(std::vector<VariableRow> rows)
{
    // Rows and records are replaced inside one reset, so attached views drop their old indexes and
    // do not read the vectors while their lengths differ.
    beginResetModel();
    m_rows = std::move(rows);
    m_records.clear();
    for (const VariableRow& row : m_rows)
        m_records.push_back(MakeRecord(row));
    endResetModel();
}

void VariablesModel::UpdateRow(int row, VariableRow contents)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // Item by item, as the grid updates a record it keeps: the significance's
    // colour stays as it was made.
    CMessageRecord& record = Record(row);
    record.GetItem(COL_HABILITAR)->SetChecked(contents.enabled);
    record.m_pItemIcon->SetIconIndex(contents.typeIcon);
    record.m_pItemIcon2->SetIconIndex(contents.gradeIcon);
    // Columns whose item is not a text item fail the cast and are skipped; the check and both
    // icons were set above.
    for (int column = COL_NOME; column < VARIABLE_COLUMN_COUNT; ++column)
        if (auto* text = dynamic_cast<GridRecordItemText*>(record.GetItem(column)))
            text->SetValue(Text(contents, column));
    static_cast<GridRecordItemText*>(record.GetItemPreview())->SetValue(QString::fromStdWString(contents.preview));
    // Moved only now, because the lines above still read contents.
    m_rows[static_cast<std::size_t>(row)] = std::move(contents);
    emit dataChanged(index(row, 0), index(row, VARIABLE_COLUMN_COUNT - 1));
    // The preview is a child row and dataChanged covers cells of a single parent, so the
    // description needs a signal of its own.
    const QModelIndex parentIndex = index(row, 0);
    emit dataChanged(index(0, 0, parentIndex), index(0, VARIABLE_COLUMN_COUNT - 1, parentIndex));
}

bool VariablesModel::IsSignificanceRed(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_records.size()))
        return false;
    // Asks the record rather than row.sig: after UpdateRow the number may be new while the colour
    // is still the one made with the row.
    const std::optional<QColor> colour = Record(row).GetItem(COL_SIG)->GetTextColor();
    return colour && *colour == QColor(255, 0, 0);
}

QModelIndex VariablesModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, kTopLevel);
    // The offset of 1 keeps the preview of row 0 apart from kTopLevel, which is 0. The preview of
    // row 4 gets id 5, and parent() subtracts 1 to come back to row 4.
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex VariablesModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return {};
    // The parent is given in column 0, the only column for which rowCount reports a child.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTopLevel);
}

int VariablesModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_rows.size());
    // Only the first column of a variable's row has the preview below it.
    if (parent.internalId() == kTopLevel && parent.column() == 0)
        return 1;
    return 0;
}

int VariablesModel::columnCount(const QModelIndex&) const { return VARIABLE_COLUMN_COUNT; }

QVariant VariablesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // On a preview row the index's own row is 0 for every variable, so the record is found through
    // the id instead.
    if (index.internalId() != kTopLevel) {
        const auto parentRow = static_cast<std::size_t>(index.internalId() - 1);
        if (parentRow >= m_records.size() || column != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_records[parentRow]->GetItemPreview()->GetCaption(nullptr);
        return {};
    }

    if (index.row() >= static_cast<int>(m_records.size()))
        return {};
    CMessageRecord& record = Record(index.row());
    GridRecordItem* item = record.GetItem(column);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->GetCaption(nullptr);
    case Qt::CheckStateRole:
        // An item without a check box returns an empty variant, which makes the view draw none;
        // Qt::Unchecked would draw an empty box.
        if (item->GetHasCheckbox())
            return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (item->GetIconIndex() >= 0)
            return VariableIcon(item->GetIconIndex());
        return {};
    case IconIndexRole:
        // Unlike the decoration, this passes on a negative index too, so a caller can tell that
        // the cell has no icon.
        if (column == COL_TIPO || column == COL_GRAU)
            return item->GetIconIndex();
        return {};
    case Qt::FontRole:
        if (item->IsBold()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (const std::optional<QColor> colour = item->GetTextColor())
            return QBrush(*colour);
        return {};
    case Qt::TextAlignmentRole:
        return static_cast<int>(ColumnAlignment(column));
    case Qt::ToolTipRole:
        if (column == COL_NOME) {
            const QString preview = record.GetItemPreview()->GetCaption(nullptr);
            if (!preview.isEmpty())
                return preview;
        }
        return {};
    default:
        return {};
    }
}

bool VariablesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.internalId() != kTopLevel || index.column() != COL_HABILITAR ||
        role != Qt::CheckStateRole)
        return false;
    const auto r = static_cast<std::size_t>(index.row());
    if (r >= m_rows.size())
        return false;
    // Only Qt::Checked enables the variable; any other value, a partial check included, disables
    // it.
    const bool enabled = value.toInt() == Qt::Checked;
    // Row and record are both set before any signal goes out, so a slot that reads the model finds
    // them in agreement. EnabledToggled comes last because its receiver may replace the rows, and
    // nothing here touches them afterwards.
    m_rows[r].enabled = enabled;
    Record(index.row()).GetItem(COL_HABILITAR)->SetChecked(enabled);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit EnabledToggled(m_rows[r].var, enabled);
    return true;
}

Qt::ItemFlags VariablesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.internalId() == kTopLevel && index.column() == COL_HABILITAR)
        f |= Qt::ItemIsUserCheckable;
    // Tells the view that it need not ask a preview row for children.
    if (index.internalId() != kTopLevel)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant VariablesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !ValidColumn(section))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A 16-pixel column would show a stray first letter beside its icon.
        return IconOnly(section) ? QVariant() : QVariant(Caption(section));
    case Qt::ToolTipRole:
        return Caption(section);
    case Qt::DecorationRole:
        if (kColumns[section].headerIcon >= 0)
            return VariableIcon(kColumns[section].headerIcon);
        return {};
    case IconIndexRole:
        // Gives ICON_NONE for a column without a header icon, where the decoration role gives an
        // empty variant.
        return kColumns[section].headerIcon;
    case Qt::TextAlignmentRole:
        return static_cast<int>(kColumns[section].alignment);
    default:
        return {};
    }
}
