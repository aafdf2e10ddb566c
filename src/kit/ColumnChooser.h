#pragma once

#include <QListWidget>
#include <QPointer>

class QHeaderView;

// The column chooser of a list: one checkable entry per column of the
// header's model, in column order, captioned as the header shows it.
// Unchecking an entry hides its column, checking shows it again.
class ColumnChooser : public QListWidget
{
    Q_OBJECT

public:
    explicit ColumnChooser(QHeaderView* header, QWidget* parent = nullptr);

    // Re-reads the captions and the hidden state of every column.
    void Refresh();

signals:
    // A column was hidden or shown.
    void ColumnsChanged();

private:
    void OnItemChanged(QListWidgetItem* item);

    QPointer<QHeaderView> m_header;
    bool m_refreshing = false;
};
