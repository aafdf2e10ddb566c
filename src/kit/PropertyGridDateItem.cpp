/*
 * Keeps a row's date as a QDateTime and rebuilds the shown text from it after a write or an edit.
 */
#include "kit/PropertyGridDateItem.h"

#include "kit/PropertyEditor.h"

PropertyGridDateItem::PropertyGridDateItem(const QString& caption, const QDateTime& value)
    : PropertyGridItem(caption)
{
    SetDateTime(value);
}

void PropertyGridDateItem::SetDateTime(const QDateTime& value)
{
    m_dateTime = value;
    SetValue(value.toString(QString::fromLatin1(kFormat)));
}

bool PropertyGridDateItem::CommitEditor(PropertyEditor& editor)
{
    const QString text = editor.Text().trimmed();
    QDateTime read = QDateTime::fromString(text, QString::fromLatin1(kFormat));
    // A text without a time is read as that day at midnight: "05/03/2024" becomes 05/03/2024
    // 00:00:00.
    if (!read.isValid())
        read = QDateTime(QDate::fromString(text, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    // Retyping the same date also ends here, so the grid is not notified.
    if (!read.isValid() || read == m_dateTime) {
        // What the user typed is dropped: the row shows its date again.
        SetValue(m_dateTime.toString(QString::fromLatin1(kFormat)));
        return false;
    }
    SetDateTime(read);
    return true;
}
