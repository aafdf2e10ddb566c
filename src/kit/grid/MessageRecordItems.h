#pragma once

#include "kit/grid/GridRecordItem.h"

#include <QDateTime>

// The program's check, icon, date and attachment cells.

class CMessageRecordItemCheck : public GridRecordItem
{
public:
    explicit CMessageRecordItemCheck(bool checked = false);
    // 2004 checked, 2005 not.
    int GetGroupCaptionID(const GridColumn* column) override;
    // This item's state minus the other's (1 checked, 0 not).
    int Compare(const GridColumn* column, GridRecordItem* other) override;
};

class CMessageRecordItemIcon : public GridRecordItem
{
public:
    explicit CMessageRecordItemIcon(int iconIndex = -1);
    QString GetGroupCaption(const GridColumn* column) override;
    int CompareGroupCaption(const GridColumn* column, GridRecordItem* other) override;
    // m_bRead of this item minus the other's.
    int Compare(const GridColumn* column, GridRecordItem* other) override;
    int SetIconIndex(int index) override;

    bool m_bRead = false;
    int m_nIconIndex;
};

class CMessageRecordItemDate : public GridRecordItemDateTime
{
public:
    explicit CMessageRecordItemDate(const QDateTime& value = QDateTime::currentDateTime());
    int GetGroupCaptionID(const GridColumn* column) override;
    // Against the given time, field by field: 2000 an earlier year, 2001 an
    // earlier month, 2002 an earlier day, 2003 not later than now, else -1.
    int GetGroupCaptionID(const QDateTime& now) const;
};

class CMessageRecordItemAttachment : public GridRecordItem
{
public:
    explicit CMessageRecordItemAttachment(bool hasAttachment = false);

    bool m_bHasAttachment;
};
