#pragma once

#include "kit/grid/GridCell.h"
#include "kit/grid/GridPrintLayout.h"

#include <QFont>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class GridControlModel;
class GridFixedHeader;
class QPainter;
class QPrinter;

// Grid lines of the printable grid.
constexpr int GVL_NONE = 0;
constexpr int GVL_HORZ = 1;
constexpr int GVL_VERT = 2;
constexpr int GVL_BOTH = 3;

// A table addressed by (row, column) counting the fixed rows and columns,
// which stay in view as headings and are never selected or edited. It
// copies its selection as tab-separated text and prints itself across and
// down pages.
class GridControl : public QTableView
{
    Q_OBJECT

public:
    GridControl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0,
                QWidget* parent = nullptr);
    ~GridControl() override;

    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedColumns);
    int GetRowCount() const { return static_cast<int>(m_cells.size()); }
    int GetColumnCount() const { return m_columns; }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }

    // The type of every cell made from now on.
    template <typename T> void SetDefaultCellType()
    {
        m_makeCell = [] { return std::unique_ptr<GridCell>(new T); };
    }
    // Null out of range.
    GridCell* GetCell(int row, int column) const;

    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool SetItemFormat(int row, int column, unsigned format);
    bool SetItemBkColour(int row, int column, const QColor& color);
    bool SetItemFgColour(int row, int column, const QColor& color);
    bool SetItemBold(int row, int column, bool bold);

    bool SetColumnWidth(int column, int width);
    bool SetRowHeight(int row, int height);
    int GetColumnWidth(int column) const;
    // Widens every column narrower than its widest text: the heading rows
    // and the frozen columns in the headings' (bold) font, the other cells
    // in the grid's.
    void GrowColumnsToText();
    int GetRowHeight(int row) const;

    // Whole rows selected, as a list.
    void SetListMode(bool listMode = true);
    void SetEditable(bool editable = true);
    bool IsEditable() const { return m_editable; }
    // A click on a heading sorts the rows by that column.
    void SetHeaderSort(bool sort = true) { m_headerSort = sort; }
    bool GetHeaderSort() const { return m_headerSort; }
    // A click on a fixed column's cell selects its row.
    void SetFixedColumnSelection(bool select = true);
    void SetWYSIWYGPrinting(bool wysiwyg = true) { m_wysiwyg = wysiwyg; }
    bool GetWYSIWYGPrinting() const { return m_wysiwyg; }
    void SetGridLines(int mode = GVL_BOTH);
    int GetGridLines() const { return m_gridLines; }
    void SetGridLineColor(const QColor& color);

    void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn);
    void SetFocusCell(int row, int column);
    // The selected cells' texts, tab between cells and a line feed between
    // rows, on the clipboard.
    void Copy();

    // Sorts the rows below the fixed ones by a column: as numbers when
    // every text reads wholly as one with the user's separators (texts that
    // do not come after them), otherwise as text. Stable.
    void SortItems(int column, bool ascending);

    // Print margins in twips, from the paper's edge; header and footer
    // heights and the gap in lines of the print font.
    int m_nLeftMargin = 720;
    int m_nRightMargin = 720;
    int m_nTopMargin = 720;
    int m_nBottomMargin = 720;
    int m_nHeaderHeight = 2;
    int m_nFooterHeight = 2;
    int m_nGap = 1;

    // Prints every page; false when the printer could not be opened.
    bool Print(QPrinter& printer);
    // Measures the printer and lays the pages out; the page count is then
    // GetPrintLayout().pageCount.
    virtual void OnBeginPrinting(QPrinter& printer, QPainter& painter);
    // Page from 1, painted through a painter on the printer of the job.
    virtual void OnPrint(QPainter& painter, int page);
    virtual void OnEndPrinting();

    const GridPrintLayout& GetPrintLayout() const { return m_layout; }
    const GridPrintMetrics& GetPrintMetrics() const { return m_metrics; }

protected:
    // A click on a fixed row's cell over a non-fixed column: sorts by that
    // column when heading sorts are on (a second click reverses the order).
    virtual void OnFixedRowClick(int row, int column);
    // The corner cells follow the headings' sizes.
    void updateGeometries() override;

private:
    friend class GridControlModel;
    void ApplySizes();
    bool Valid(int row, int column) const;
    void CellChanged(int row, int column);
    void PrintCell(QPainter& painter, const QRect& rect, int row, int column) const;

    std::vector<std::vector<std::unique_ptr<GridCell>>> m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    int m_columns = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    std::function<std::unique_ptr<GridCell>()> m_makeCell;
    GridControlModel* m_model;
    GridFixedHeader* m_rowHeadings;
    bool m_editable = false;
    bool m_headerSort = false;
    bool m_wysiwyg = false;
    int m_gridLines = GVL_BOTH;
    QColor m_gridLineColor{192, 192, 192};
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_applyingSizes = false;

    QFont m_printFont;
    int m_charWidth = 0;
    GridPrintMetrics m_metrics;
    GridPrintLayout m_layout;
};
