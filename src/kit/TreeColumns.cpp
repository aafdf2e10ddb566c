#include "kit/TreeColumns.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

void GrowTreeColumnsToText(QTreeView& view)
{
    QHeaderView* header = view.header();
    // The item view's own measure of the column's cells (the tree's is not
    // public).
    const QAbstractItemView& cells = view;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int need = std::max(header->isHidden() ? 0 : header->sectionSizeHint(c), cells.sizeHintForColumn(c));
        if (header->sectionSize(c) < need)
            header->resizeSection(c, need);
    }
}
