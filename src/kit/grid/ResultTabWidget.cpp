/*
 * Sets up the bottom tab bar, forwards Qt's tab change as selectionChanged, and detaches pages
 * without deleting them.
 */
#include "kit/grid/ResultTabWidget.h"

ResultTabWidget::ResultTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    connect(this, &QTabWidget::currentChanged, this, &ResultTabWidget::selectionChanged);
}

int ResultTabWidget::InsertItem(int position, const QString& caption, QWidget* page)
{
    return insertTab(position, page, caption);
}

void ResultTabWidget::DeleteAllItems()
{
    while (count() > 0) {
        // The remaining tabs move down after each removal, so the next one is again at 0.
        QWidget* page = widget(0);
        removeTab(0);
        page->hide();
    }
}
