#include "kit/grid/GridCell.h"

#include <QLineEdit>

QWidget* GridCell::CreateEditor(QWidget* parent)
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (format & DT_RIGHT)
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (format & DT_CENTER)
        editor->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else
        editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    editor->setText(text);
    return editor;
}
