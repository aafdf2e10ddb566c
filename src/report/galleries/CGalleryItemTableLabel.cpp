/*
 * Heads the table gallery with a caption that Paint rewrites from the current selection, so the
 * size it reports is the one at its last paint.
 */
#include "report/galleries/CGalleryItemTableLabel.h"

#include "report/galleries/CGalleryItemTable.h"

CGalleryItemTableLabel::CGalleryItemTableLabel()
{
    SetLabel(true);
    SetCaption(QStringLiteral("Inserir Tabela"));
}

void CGalleryItemTableLabel::Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state)
{
    const TableSelection selection = TableSelectionOf(state);
    m_column = selection.column;
    m_row = selection.row;
    // Row 3, column 4 reads "Tabela 3x4".
    if (state.selectedIndex > 0)
        SetCaption(QStringLiteral("Tabela %1x%2").arg(m_row).arg(m_column));
    else
        SetCaption(QStringLiteral("Inserir Tabela"));
    RibbonGalleryItem::Paint(painter, rect, state);
}
