#pragma once

#include <QObject>

class QTableView;

// Keeps the first rows and columns of a table in view while the rest
// scrolls, for tables whose headings are cells of their own: three views of
// the same model (top rows, left columns, their corner) lie over the table
// and follow its scrolling and section sizes. Owned by the table.
class FrozenSections : public QObject
{
public:
    FrozenSections(QTableView* table, int rows, int columns);

    QTableView* Top() const { return m_top; }
    QTableView* Left() const { return m_left; }
    QTableView* Corner() const { return m_corner; }

    // Sizes and places the three views; the table's resizes call it, and its
    // owner after filling it.
    void UpdateGeometry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* MakeView(const char* name);
    void CopySections(QTableView* view) const;

    QTableView* m_table;
    // The table's viewport as it was when watched: events keep coming while
    // the table is destroyed, when none of its own members may be called.
    QObject* m_tableViewport = nullptr;
    int m_rows;
    int m_columns;
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
};
