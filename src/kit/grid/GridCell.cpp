/*
 * Creates a cell's line edit, filled and aligned from the cell, and maps format flags to Qt
 * alignment.
 */
#include "kit/grid/GridCell.h"

#include <QLineEdit>

QWidget* GridCell::CreateEditor(QWidget* parent)
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Alignment());
    editor->setText(text);
    return editor;
}

Qt::Alignment GridCell::Alignment() const
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Right wins when both bits are set; with neither, the text is left-aligned.
    if (format & DT_RIGHT)
        horizontal = Qt::AlignRight;
    else if (format & DT_CENTER)
        horizontal = Qt::AlignHCenter;
    return horizontal | Qt::AlignVCenter;
}
