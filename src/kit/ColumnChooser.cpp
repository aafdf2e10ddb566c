/*
 * Fills a checkable list from a header's model and turns check changes into hidden or shown
 * sections. Refresh reads from the header, OnItemChanged writes back to it, and m_refreshing keeps
 * the first from triggering the second.
 */
#include "kit/ColumnChooser.h"

#include <QAbstractItemModel>
#include <QHeaderView>

ColumnChooser::ColumnChooser(QHeaderView* header, QWidget* parent)
    : QListWidget(parent), m_header(header)
{
    setObjectName(QStringLiteral("columnChooser"));
    connect(this, &QListWidget::itemChanged, this, &ColumnChooser::OnItemChanged);
    Refresh();
}

void ColumnChooser::Refresh()
{
    // The setters below emit itemChanged for an item already in the list. Unguarded, the first
    // signal would come before the column number is stored, read it as 0 and hide the first
    // column.
    m_refreshing = true;
    clear();
    QAbstractItemModel* model = m_header ? m_header->model() : nullptr;
    if (model) {
        for (int c = 0; c < model->columnCount(); ++c) {
            auto* item = new QListWidgetItem(
                model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), this);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(m_header->isSectionHidden(c) ? Qt::Unchecked : Qt::Checked);
            item->setData(Qt::UserRole, c);
        }
    }
    m_refreshing = false;
}

void ColumnChooser::OnItemChanged(QListWidgetItem* item)
{
    if (m_refreshing || !m_header || !item)
        return;
    m_header->setSectionHidden(item->data(Qt::UserRole).toInt(),
                               item->checkState() != Qt::Checked);
    emit ColumnsChanged();
}
