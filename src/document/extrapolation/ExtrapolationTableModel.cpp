/*
 * Presents the rows of the extrapolation check to Qt views as a read-only table. SetRows stores
 * the rows and builds one grid record for each at the same position; data() then takes captions,
 * ticks and icon indexes from the records, not from the rows. Image() supplies the pictures for
 * cells and headers from a cache that is filled on first use and shared by the instances of the
 * model. Because it paints on QPixmap, it belongs on the GUI thread.
 */
#include "document/extrapolation/ExtrapolationTableModel.h"

#include "kit/grid/GridRecordItem.h"
#include "kit/grid/MessageRecords.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <string>

namespace {

// Eight classification codes (0-7) plus three header images (8-10).
constexpr int kImageCount = 11;
// The header images follow the column order, because headerData() adds the section number to this
// first one.
constexpr int kHeaderSelecionar = 8;
constexpr int kHeaderTipo = 9;
constexpr int kHeaderVariaveis = 10;

// A coloured tile with the code's digit for the classification codes; a
// check mark, a tag and a list for the three headers.
QPixmap DrawImage(int index)
{
    static const QColor codeColours[8] = {
        QColor(0, 102, 204), QColor(0, 153, 76), QColor(204, 102, 0), QColor(153, 0, 153),
        QColor(0, 153, 153), QColor(153, 102, 51), QColor(204, 0, 0), QColor(96, 96, 96)};
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so the area around the drawing has to be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (index < 8) {
        p.setPen(Qt::NoPen);
        p.setBrush(codeColours[index]);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // The index is 0-based and the digit 1-based: index 0 shows "1", index 7 shows "8".
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(index + 1));
    } else if (index == kHeaderSelecionar) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    } else if (index == kHeaderTipo) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(255, 204, 0));
        p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(9, 2), QPointF(14, 8), QPointF(9, 14),
                                 QPointF(2, 14)}));
    } else {
        // Whatever is not matched above ends here; Image() limits the index to 10, so this is the
        // list for "Variáveis".
        p.setPen(QPen(QColor(64, 64, 64), 1.5));
        for (int y : {4, 8, 12})
            p.drawLine(QPointF(3, y), QPointF(13, y));
    }
    return pixmap;
}

}  // namespace

ExtrapolationTableModel::ExtrapolationTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Defined here because the header only forward-declares the record class, and destroying its
// unique_ptr needs the complete type.
ExtrapolationTableModel::~ExtrapolationTableModel() = default;

void ExtrapolationTableModel::SetRows(std::vector<ExtrapolationRow> rows)
{
    // The reset encloses both containers, so views drop their old indexes and do not read while
    // rows and records differ in length.
    beginResetModel();
    m_rows = std::move(rows);
    m_records.clear();
    // Reads m_rows, since the parameter was moved from above. The order is kept: data() uses one
    // row number for both vectors.
    for (const ExtrapolationRow& row : m_rows)
        m_records.push_back(std::make_unique<CMessageRecordExtrapolacao>(
            row.ticked, row.icon, QString::fromStdWString(row.name), row.value, row.minimum, row.maximum,
            row.deviation, row.valueDeviation));
    endResetModel();
}

int ExtrapolationTableModel::ColumnWidth(int column)
{
    // Example: "Selecionar" is 16 * 3 / 2 + 8 = 32 pixels, "Variáveis" 130 * 3 / 2 = 195. The 8
    // extra pixels go to the two image columns; a column out of range gives 0.
    static const int widths[ColumnCount] = {16, 16, 130, 80, 80, 80, 70, 70};
    // Dialog units of the original layout, about 1.5 pixels each across.
    return column >= 0 && column < ColumnCount ? widths[column] * 3 / 2 + (column < 2 ? 8 : 0) : 0;
}

QIcon ExtrapolationTableModel::Image(int index)
{
    static QIcon images[kImageCount];
    if (index < 0 || index >= kImageCount)
        return {};
    // Each image is drawn once, when first asked for. The cache has no lock.
    if (images[index].isNull())
        images[index] = QIcon(DrawImage(index));
    return images[index];
}

int ExtrapolationTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ExtrapolationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExtrapolationTableModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row or column, so the upper bounds are enough before the
    // vector is accessed.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    GridRecordItem* item = m_records[static_cast<std::size_t>(index.row())]->GetItem(index.column());
    if (!item)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The first two columns give no text; they speak through the check state and the icon.
        return column >= Variaveis ? QVariant(item->GetCaption(nullptr)) : QVariant();
    case Qt::CheckStateRole:
        // An empty QVariant makes the view draw no check box at all, unlike Qt::Unchecked.
        return item->GetHasCheckbox() ? QVariant(item->IsChecked() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DecorationRole:
        // An icon index outside 0-10 yields an empty icon, because Image() checks the range.
        return column == Tipo ? QVariant(Image(item->GetIconIndex())) : QVariant();
    case Qt::UserRole:
        return column == Tipo ? QVariant(item->GetIconIndex()) : QVariant();
    case Qt::TextAlignmentRole:
        return column >= Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant ExtrapolationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers fall back to Qt's own numbering, which starts at 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of the Column enum, which indexes it; the accents are why the texts are read as
    // UTF-8.
    static const char* const captions[ColumnCount] = {
        "Selecionar", "Tipo", "Variáveis", "Valor", "Mínimo", "Máximo", "Desvio %", "Desvio Vr (%)"};
    switch (role) {
    case Qt::DisplayRole:
        // The first two columns are too narrow for a caption: their image
        // says it, the caption stays as the tooltip.
        return section < Variaveis ? QVariant() : QVariant(QString::fromUtf8(captions[section]));
    case Qt::ToolTipRole:
        return QString::fromUtf8(captions[section]);
    case Qt::DecorationRole:
        // Sections 0, 1 and 2 become images 8, 9 and 10.
        return section <= Variaveis ? QVariant(Image(kHeaderSelecionar + section)) : QVariant();
    case Qt::TextAlignmentRole:
        return section >= Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

// Without Qt::ItemIsUserCheckable a tick is display only and a click does not toggle it.
Qt::ItemFlags ExtrapolationTableModel::flags(const QModelIndex& index) const
{
    // Informs only: rows can be selected, nothing can be changed.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
