/*
 * Shows records through a chain of model, sort proxy and table view. The view's sections and rows
 * are numbered as the proxy numbers them, so they are mapped back before the model is asked for a
 * column or record. With automatic sizing on, FitColumns shares out the width whenever columns
 * come or go or the viewport is resized; Populate just widens columns that are too narrow for
 * their text. Copying and selection read the rows in the order shown.
 */
#include "kit/grid/ResultGrid.h"

#include "kit/grid/ColumnFit.h"
#include "kit/grid/ResultGridDelegate.h"
#include "kit/grid/ResultGridSortProxy.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

ResultGrid::ResultGrid(QWidget* parent)
    : QWidget(parent),
      m_model(new ResultGridModel(this)),
      m_proxy(new ResultGridSortProxy(this)),
      m_delegate(new ResultGridDelegate(this)),
      m_view(new QTableView(this))
{
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(m_delegate);
    m_view->setSortingEnabled(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no sort column, which Populate tests for, so no order is applied until a
    // heading is clicked.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns share the viewport's width, which also changes when a scroll bar comes or goes,
    // so the viewport is watched and not this widget.
    m_view->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { FitColumns(); });
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, [this] { FitColumns(); });
}

ResultGrid::~ResultGrid()
{
    // The view goes before the models it shows, and tells this grid nothing
    // while it goes.
    m_view->viewport()->removeEventFilter(this);
    delete m_view;
}

GridColumn* ResultGrid::AddColumn(GridColumn* column)
{
    GridColumn* added = m_model->AddColumn(column);
    const int section = m_model->GetColumnCount() - 1;
    // With automatic sizing off, FitColumns returns at once and this nominal width stays.
    m_view->horizontalHeader()->resizeSection(section, column->GetWidth());
    FitColumns();
    return added;
}

void ResultGrid::Populate()
{
    m_model->Populate();
    GrowColumnsToText();
    // The rows keep the order the user chose.
    const QHeaderView* header = m_view->horizontalHeader();
    if (header->sortIndicatorSection() >= 0)
        m_proxy->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

std::vector<GridRecord*> ResultGrid::GetSelectedRows() const
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<GridRecord*> records;
    // A row without a record is left out, so the result can be shorter than the selection.
    for (const QModelIndex& row : rows)
        if (GridRecord* record = m_model->RecordAt(m_proxy->mapToSource(row).row()))
            records.push_back(record);
    return records;
}

void ResultGrid::SetMultipleSelection(bool multiple)
{
    m_view->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
}

void ResultGrid::SetAutoColumnSizing(bool on)
{
    m_autoSize = on;
    // A stretched last section would override the width computed for it.
    m_view->horizontalHeader()->setStretchLastSection(false);
    FitColumns();
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    // The resize is only observed; the viewport must still receive it.
    return QWidget::eventFilter(watched, event);
}

// Fits in up to two passes. With nominal widths 100 and 100 in 230 pixels, proportional shares are
// 115 each; if the first column's text needs 130, its nominal width becomes 130 and the second
// pass shares the room 130 to 100.
void ResultGrid::FitColumns()
{
    if (!m_autoSize)
        return;
    std::vector<int> nominal;
    std::vector<int> sections;
    for (int c = 0; c < m_proxy->columnCount(); ++c) {
        const GridColumn* column = m_model->GetColumn(m_proxy->SourceColumn(c));
        if (!column)
            continue;
        nominal.push_back(column->GetWidth());
        // Sections without a column are skipped, so position i in these lists need not be section
        // i; sections[i] leads back to it.
        sections.push_back(c);
    }
    const int room = m_view->viewport()->width();
    std::vector<int> widths = FitColumnWidths(nominal, room);
    // A share that would cut its caption or its values is no share: the
    // text's width counts as that column's nominal width instead.
    std::vector<int> text(nominal.size());
    bool cut = false;
    for (std::size_t i = 0; i < nominal.size(); ++i) {
        text[i] = TextWidth(sections[i]);
        cut = cut || (!widths.empty() && widths[i] < text[i]);
    }
    if (cut) {
        for (std::size_t i = 0; i < nominal.size(); ++i)
            nominal[i] = std::max(nominal[i], text[i]);
        widths = FitColumnWidths(nominal, room);
    }
    // No widths means no fit: each column gets at least its text's width, even if together they
    // exceed the viewport.
    if (widths.empty()) {
        GrowColumnsToText();
        return;
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        m_view->horizontalHeader()->resizeSection(sections[i], widths[i]);
}

int ResultGrid::TextWidth(int section) const
{
    const QHeaderView* header = m_view->horizontalHeader();
    const QStyle* style = m_view->style();
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need = header->fontMetrics().horizontalAdvance(
                   m_proxy->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString())
        + 2 * headerMargin;
    // Room for the sort mark is kept in every column, so sorting by another one does not cut its
    // caption.
    if (header->isSortIndicatorShown())
        need += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + headerMargin;
    // The rows a person reads first; a long list's tail does not hold up
    // the window.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 2;
    const QFontMetrics cells(m_view->font());
    // Rows are counted in the order shown, so sorting changes which 1000 are measured, and a
    // longer text further down may be cut.
    const int rows = std::min(m_proxy->rowCount(), 1000);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = m_proxy->index(r, section);
        int width = cells.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + cellMargin;
        if (!index.data(Qt::DecorationRole).isNull())
            width += m_view->iconSize().width() + 4;
        need = std::max(need, width);
    }
    return need;
}

void ResultGrid::GrowColumnsToText()
{
    QHeaderView* header = m_view->horizontalHeader();
    for (int c = 0; c < m_proxy->columnCount(); ++c) {
        // A hidden section reports size 0 and would otherwise look too narrow.
        if (header->isSectionHidden(c))
            continue;
        const int need = TextWidth(c);
        if (header->sectionSize(c) < need)
            header->resizeSection(c, need);
    }
}

QString ResultGrid::SelectedRowsText() const
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QHeaderView* header = m_view->horizontalHeader();
    QString text;
    for (const QModelIndex& row : rows) {
        QStringList cells;
        for (int visual = 0; visual < header->count(); ++visual) {
            // Turns the display position into the section number, so moved columns are copied as
            // seen.
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            cells << m_proxy->data(m_proxy->index(row.row(), column)).toString();
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

void ResultGrid::Copy()
{
    const QString text = SelectedRowsText();
    if (text.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setText(text);
    // The clipboard takes ownership of the mime data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mime);
}
