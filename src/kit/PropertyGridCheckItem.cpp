/*
 * Holds a check row's state and tells the grid of each write, even one that leaves the state as it
 * was.
 */
#include "kit/PropertyGridCheckItem.h"

PropertyGridCheckItem::PropertyGridCheckItem(const QString& caption, bool checked,
                                             const QString& description)
    : PropertyGridItem(caption, {}, description), m_checked(checked)
{
}

void PropertyGridCheckItem::SetChecked(bool checked)
{
    m_checked = checked;
    NotifyChanged();
}
