/*
 * Finds a page's tab by climbing from its parent to the nearest QTabWidget, because Qt keeps tab
 * pages inside an inner stacked widget. A null page gives -1.
 */
#include "projection/ProjectionPage.h"

#include <QTabWidget>

int ProjectionPage::tabIndex() const
{
    const QWidget* page = PageWidget();
    for (const QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            return tabs->indexOf(const_cast<QWidget*>(page));
    return -1;
}
