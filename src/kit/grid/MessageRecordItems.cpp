/*
 * Derives grouping and order from a cell's state instead of its caption. Check and date cells
 * return a string table id, which the base's GetGroupCaption turns into the heading; the icon cell
 * builds its heading itself, and the attachment cell relies on priorities alone.
 */
#include "kit/grid/MessageRecordItems.h"

CMessageRecordItemCheck::CMessageRecordItemCheck(bool checked)
{
    HasCheckbox(true);
    SetChecked(checked);
}

int CMessageRecordItemCheck::GetGroupCaptionID(const GridColumn*) { return IsChecked() ? 2004 : 2005; }

int CMessageRecordItemCheck::Compare(const GridColumn*, GridRecordItem* other)
{
    // Another kind of cell counts as equal.
    if (!dynamic_cast<const CMessageRecordItemCheck*>(other))
        return 0;
    return int(IsChecked()) - int(other->IsChecked());
}

CMessageRecordItemIcon::CMessageRecordItemIcon(int iconIndex) : m_nIconIndex(iconIndex)
{
    GridRecordItem::SetIconIndex(iconIndex);
}

QString CMessageRecordItemIcon::GetGroupCaption(const GridColumn*)
{
    return m_bRead ? QStringLiteral("Message status: Read") : QStringLiteral("Message status: Unread");
}

int CMessageRecordItemIcon::CompareGroupCaption(const GridColumn* column, GridRecordItem* other)
{
    // The headings first differ at R against U, so read groups come before unread ones in
    // ascending order.
    return GetGroupCaption(column).compare(other->GetGroupCaption(column), Qt::CaseSensitive);
}

int CMessageRecordItemIcon::Compare(const GridColumn*, GridRecordItem* other)
{
    const auto* icon = dynamic_cast<const CMessageRecordItemIcon*>(other);
    if (!icon)
        return 0;
    return int(m_bRead) - int(icon->m_bRead);
}

int CMessageRecordItemIcon::SetIconIndex(int index)
{
    const int previous = m_nIconIndex;
    m_nIconIndex = index;
    // The index is held here and in the base; writing m_nIconIndex directly leaves GetIconIndex at
    // the old value.
    GridRecordItem::SetIconIndex(index);
    return previous;
}

CMessageRecordItemDate::CMessageRecordItemDate(const QDateTime& value) : GridRecordItemDateTime(value) {}

int CMessageRecordItemDate::GetGroupCaptionID(const GridColumn*)
{
    return GetGroupCaptionID(QDateTime::currentDateTime());
}

int CMessageRecordItemDate::GetGroupCaptionID(const QDateTime& now) const
{
    const QDate date = GetValue().date();
    if (date.year() < now.date().year())
        return 2000;
    if (date.month() < now.date().month())
        return 2001;
    if (date.day() < now.date().day())
        return 2002;
    if (!(now < GetValue()))
        return 2003;
    // Not positive, so the group is headed by the cell's own caption.
    return -1;
}

CMessageRecordItemAttachment::CMessageRecordItemAttachment(bool hasAttachment)
    : m_bHasAttachment(hasAttachment)
{
    GridRecordItem::SetIconIndex(hasAttachment ? 8 : -1);
    SetGroupPriority(hasAttachment ? 2009 : 2010);
    // Ascending order puts attachments first, as 2009 - 2010 = -1. Changing m_bHasAttachment later
    // alters neither icon nor priorities.
    SetSortPriority(GetGroupPriority());
}
