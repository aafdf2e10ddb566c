#pragma once

#include "kit/PropertyGridItem.h"

#include <QDateTime>

// A date-and-time row: shown and typed as "dd/MM/yyyy HH:mm:ss" (the time
// may be left out); a text that is no such date keeps the previous value.
class PropertyGridDateItem : public PropertyGridItem
{
public:
    static constexpr const char* kFormat = "dd/MM/yyyy HH:mm:ss";

    PropertyGridDateItem(const QString& caption, const QDateTime& value);

    void SetDateTime(const QDateTime& value);
    QDateTime GetDateTime() const { return m_dateTime; }

    bool CommitEditor(PropertyEditor& editor) override;

private:
    QDateTime m_dateTime;
};
