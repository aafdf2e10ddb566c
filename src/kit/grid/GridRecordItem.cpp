/*
 * Gives a cell its default text, group heading and order, which derived cells change by overriding
 * a hook. Heading and order both fall back on the virtual GetCaption, so a class that overrides
 * just that one gets a matching heading and text order. A priority other than -1, on either side,
 * overrules the text.
 */
#include "kit/grid/GridRecordItem.h"

#include "shell/StringTable.h"

QString GridRecordItem::GetCaption(const GridColumn*) { return m_caption; }

QString GridRecordItem::GetGroupCaption(const GridColumn* column)
{
    const int id = GetGroupCaptionID(column);
    if (id > 0)
        return StringTable::Get(static_cast<quint16>(id));
    return GetCaption(column);
}

int GridRecordItem::GetGroupCaptionID(const GridColumn*) { return 0; }

int GridRecordItem::CompareGroupCaption(const GridColumn* column, GridRecordItem* other)
{
    // An unset priority takes part as -1: 5 against an unset item gives 5 - (-1) = 6, so the unset
    // item comes first.
    if (GetGroupPriority() != -1 || other->GetGroupPriority() != -1)
        return GetGroupPriority() - other->GetGroupPriority();
    return GetGroupCaption(column).compare(other->GetGroupCaption(column));
}

int GridRecordItem::Compare(const GridColumn* column, GridRecordItem* other)
{
    if (GetSortPriority() != -1 || other->GetSortPriority() != -1)
        return GetSortPriority() - other->GetSortPriority();
    return GetCaption(column).localeAwareCompare(other->GetCaption(column));
}

int GridRecordItem::SetIconIndex(int index)
{
    const int previous = m_iconIndex;
    m_iconIndex = index;
    return previous;
}

void GridRecordItem::OnEditChanged(const QString&) {}

GridItemControl& GridRecordItem::AddControl(const GridItemControl& control)
{
    // The reference returned points into the vector, so a later AddControl may leave it dangling.
    m_controls.push_back(control);
    return m_controls.back();
}

QString GridRecordItemText::GetCaption(const GridColumn* column)
{
    const QString caption = GridRecordItem::GetCaption(column);
    // A caption set on the item hides the value; setting it back to empty shows the value again.
    return caption.isEmpty() ? m_text : caption;
}

GridRecordItemDateTime::GridRecordItemDateTime(const QDateTime& value) : m_value(value)
{
    SetFormatString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString GridRecordItemDateTime::GetCaption(const GridColumn* column)
{
    const QString caption = GridRecordItem::GetCaption(column);
    return caption.isEmpty() ? m_value.toString(GetFormatString()) : caption;
}

int GridRecordItemDateTime::Compare(const GridColumn* column, GridRecordItem* other)
{
    const auto* date = dynamic_cast<GridRecordItemDateTime*>(other);
    // Against another kind of cell, priorities and captions decide; between two date cells the
    // sort priority is not consulted.
    if (!date)
        return GridRecordItem::Compare(column, other);
    if (m_value == date->m_value)
        return 0;
    return m_value < date->m_value ? -1 : 1;
}
